// The tests serve the built site exactly as scripts/web does.
export { serveFolder } from '../../web/site/serve.mjs';

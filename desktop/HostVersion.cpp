namespace slicefield { const char* hostVersion() { return "desktop"; } }

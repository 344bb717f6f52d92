/*
 * Builds the touch and keyboard listeners through createRef; creating one does not register it.
 */
#include "engine/core/EventListener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createRef<EventListenerTouchOneByOne>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return createRef<EventListenerKeyboard>(); }

} // namespace eng

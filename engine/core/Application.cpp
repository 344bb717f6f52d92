/*
 * Keeps a pointer to the newest application, without owning it.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
Application* g_application = nullptr;
} // namespace

Application::Application() {
    if (g_application) logWarning("Application: a second application replaces the first");
    g_application = this;
}

Application::~Application() {
    // An older application destroyed after being replaced must not clear its successor's pointer.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

} // namespace eng

/*
 * Keeps the current project in a function-local unique_ptr that is created with defaults on first
 * use. NewCurrentProject replaces it, which destroys the old project, so any reference taken
 * earlier from CurrentProject no longer points at a live object.
 */
#include "app/shell/CurrentProject.h"

#include <memory>

namespace varnolt::app {

namespace {
std::unique_ptr<DorvaneProject>& Holder() {
    static std::unique_ptr<DorvaneProject> project = std::make_unique<DorvaneProject>();
    return project;
}
} // namespace

DorvaneProject& CurrentProject() { return *Holder(); }

DorvaneProject& NewCurrentProject() {
    Holder() = std::make_unique<DorvaneProject>();
    return *Holder();
}

} // namespace varnolt::app

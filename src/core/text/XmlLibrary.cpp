/*
 * Runs libxml2's xmlInitParser at most once, guarded by std::call_once.
 */
#include "text/XmlLibrary.h"

#include <libxml/parser.h>

#include <mutex>

namespace varnolt {

void EnsureXmlLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace varnolt

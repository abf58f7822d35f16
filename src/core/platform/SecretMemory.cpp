/*
 * Wraps prctl's dumpable flag and explicit_bzero, whose wipe is not dropped as an unused store.
 */
#include "platform/SecretMemory.h"

#include <string.h>
#include <sys/prctl.h>

namespace varnolt {

void KeepSecretsOutOfCoreDumps() { ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

bool SecretsKeptOutOfCoreDumps() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0; }

void WipeSecret(std::string& secret) {
    if (!secret.empty()) ::explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

} // namespace varnolt

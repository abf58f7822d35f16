#pragma once

#include <string>

namespace varnolt {

// Marks the process not dumpable: its core dumps (and other processes of
// the user attaching to it) would show the FTP passwords it holds. Called
// wherever a password enters memory (a project file that still carries one,
// the keyring, the password box). It lasts for the rest of the process:
// copies of a password may remain in the toolkit's and the transfer
// library's buffers, which cannot be wiped.
void KeepSecretsOutOfCoreDumps();

// True while the process is not dumpable.
bool SecretsKeptOutOfCoreDumps();

// Overwrites a password's bytes, then empties the string, so the freed
// memory no longer holds it.
void WipeSecret(std::string& secret);

} // namespace varnolt

#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace varnolt::test {

// Stops (SIGSTOP) a server process and every process below it, so the
// server keeps its connections open and answers nothing; they go on
// (SIGCONT) when the object goes away.
class FrozenProcesses {
public:
    explicit FrozenProcesses(pid_t root);
    ~FrozenProcesses();
    FrozenProcesses(const FrozenProcesses&) = delete;
    FrozenProcesses& operator=(const FrozenProcesses&) = delete;

    std::size_t Count() const { return pids_.size(); }

private:
    std::vector<pid_t> pids_;
};

} // namespace varnolt::test

// Runs checks in a child process as an unprivileged user, for behaviour that depends on
// permissions (root may read and write everything). The checks return "" when they pass,
// otherwise what failed; the child's answer comes back to the caller.
#pragma once
#include <functional>
#include <string>

namespace testing_support {

std::string runUnprivileged(const std::function<std::string()> &checks);

}  // namespace testing_support

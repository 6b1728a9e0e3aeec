// Which mounted file systems may hold a trash of their own, from /proc/self/mountinfo.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace shell32 {

// The mount points, unescaped, of the text of a mountinfo file, in its order; the kernel's
// own file systems (proc, sysfs, cgroup...) and malformed lines are left out.
std::vector<std::string> trashMountPoints(std::string_view mountinfo);

}  // namespace shell32

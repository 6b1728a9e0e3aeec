// A temporary folder on disk for tests, removed with everything in it (unreadable
// folders included) when the test ends; and a drive map pointing into it.
#pragma once
#include <string>

namespace testing_support {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

  const std::string &path() const { return path_; }
  // The POSIX path of a name below the folder ("a/b").
  std::string operator/(const std::string &relative) const { return path_ + "/" + relative; }

  void makeFolder(const std::string &relative, int mode = 0755) const;
  void makeFile(const std::string &relative, const std::string &content = "", int mode = 0644) const;
  void makeLink(const std::string &relative, const std::string &target) const;

 private:
  std::string path_;
};

// Sets VIRURIRAR_DRIVES for the life of the object and puts the previous value back.
class DriveMapping {
 public:
  explicit DriveMapping(const std::string &value);
  ~DriveMapping();
  DriveMapping(const DriveMapping &) = delete;
  DriveMapping &operator=(const DriveMapping &) = delete;

 private:
  bool hadValue_;
  std::string previous_;
};

}  // namespace testing_support

// A run of the program fed one script line at a time, so that a test can change files while
// the program runs: the script is a pipe, which the headless screen reads as lines come.
#pragma once
#include <string>

#include "support/program_session.h"
#include "support/window_dump.h"

namespace testing_support {

class LiveSession {
 public:
  // Runs in the world of `session` (its drives, home folder and environment).
  explicit LiveSession(const ProgramSession &session) : session_(session) {}
  ~LiveSession() { finish(); }
  LiveSession(const LiveSession &) = delete;
  LiveSession &operator=(const LiveSession &) = delete;

  bool start(const std::string &startPath);
  void send(const std::string &line);
  // Takes a dump and waits until it is written; empty when the program ended first.
  WindowDump dump();
  // Ends the script and waits for the program: its exit status, or -1.
  int finish();

 private:
  const ProgramSession &session_;
  ScratchFolder files_;
  int script_ = -1;
  int pid_ = -1;
  int dumps_ = 0;
};

}  // namespace testing_support

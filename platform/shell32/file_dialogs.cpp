/*
 * Runs a file operation on a worker thread while the calling thread keeps a message loop with a
 * progress dialog and question boxes. The worker reports through the OperationUi methods, which
 * post thread messages; for a question it then sleeps until the loop has stored an answer.
 * Cancelling sets a flag that the worker learns of from the result of its next progress call. The
 * loop ends only on WM_SESSION_DONE, after which the worker is joined and its outcome returned.
 */
#include "shell32/file_dialogs.h"

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "shell32/file_choice_box.h"
#include "shell32/file_questions.h"
#include "shell32/file_texts.h"
#include "screen/screen.h"
#include "user32/message_queue.h"

namespace shell32::fileops {
namespace {

// These are posted to the thread and arrive with a null window handle, which is how handled()
// tells them from window messages.
constexpr UINT WM_SESSION_PROGRESS = WM_APP + 0x301;
constexpr UINT WM_SESSION_QUESTION = WM_APP + 0x302;
constexpr UINT WM_SESSION_DONE = WM_APP + 0x303;
constexpr UINT_PTR showTimer = 1;
constexpr UINT showDelayMs = 1000;
constexpr int actionId = 100, nameId = 101, barId = 102;
constexpr int barSteps = 1000;

LANGID uiLanguage() { return GetUserDefaultUILanguage(); }

// A child control may be given as owner; its top-level window is the one that has to be disabled.
HWND ownerRoot(HWND owner) { return owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr; }

// One operation and its two threads. The mutex guards the path and byte counts, the post counters
// and the answer in a Question; the flags both threads use without it are atomic. finished_ and
// quitting_ belong to the calling thread alone. The object must outlive the worker, which run()
// ensures by joining it.
class Session : public OperationUi {
 public:
  Session(HWND owner, Verb verb, FILEOP_FLAGS flags, bool several)
      : owner_(ownerRoot(owner)), verb_(verb), flags_(flags), several_(several), texts_(operationTexts(uiLanguage())) {}

  Outcome run(const std::function<Outcome(OperationUi &)> &work);

  bool wantsTotals() const override { return !(flags_ & FOF_SILENT); }
  bool progress(std::string_view path, uint64_t done, uint64_t total) override;
  Reply replaceFile(std::string_view target, std::string_view source) override;
  Reply mergeFolder(std::string_view target) override;
  Reply readOnlyFile(ReadOnlyAct act, std::string_view path, std::string_view source) override;
  ErrorReply failed(std::string_view path, DWORD error) override;

  static INT_PTR CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  enum class Kind { Replace, Merge, ReadOnly, Failure };
  // Lives on the worker's stack and travels as a pointer in the message. That holds because ask()
  // does not return before `answered` is set.
  struct Question {
    Kind kind;
    std::string path, source;
    DWORD error = 0;
    ReadOnlyAct act = ReadOnlyAct::Delete;
    int answer = IDCANCEL;
    bool answered = false;
  };

  int ask(Question &question);
  int answer(const Question &question);
  void makeWindow();
  // The worker's messages go to this thread, not to a window that the owner may destroy.
  void post(UINT message, LPARAM lParam) {
    // The message is queued before the counters rise, so a waitForWorker() that wakes on them
    // finds it already there.
    PostThreadMessageA(guiThread_, message, 0, lParam);
    std::lock_guard lock(mutex_);
    ++posts_;
    // A question, the end, or progress the user can see: a state a person could act on.
    if (message != WM_SESSION_PROGRESS || progressShown_) ++settles_;
    posted_.notify_all();
  }
  void waitForWorker();
  bool handled(const MSG &msg);
  void showCurrentProgress();
  void showProgress();
  void cancel() { cancelled_ = true; }
  const char *action() const;

  HWND owner_, window_ = nullptr;
  DWORD guiThread_ = 0;
  Verb verb_;
  FILEOP_FLAGS flags_;
  bool several_;  // the "to all" answers are offered
  const OperationTexts &texts_;
  std::mutex mutex_;
  std::condition_variable answered_, posted_;
  unsigned posts_ = 0, postsSeen_ = 0, settles_ = 0, settlesSeen_ = 0;
  bool settleOwed_ = true;  // the worker has just started, or was just answered
  std::atomic<bool> progressShown_{false};
  std::atomic<bool> cancelled_{false}, progressPosted_{false};
  bool finished_ = false, quitting_ = false;
  std::string currentPath_;
  uint64_t done_ = 0, total_ = 0;
  Outcome outcome_;
};

const char *Session::action() const {
  switch (verb_) {
    case Verb::Copy: return texts_.copying;
    case Verb::Delete: return texts_.deleting;
    case Verb::Trash: return texts_.trashing;
    default: return texts_.moving;
  }
}

bool Session::progress(std::string_view path, uint64_t done, uint64_t total) {
  {
    std::lock_guard lock(mutex_);
    currentPath_.assign(path);
    done_ = done;
    total_ = total;
  }
  // At most one progress message is pending: further calls only update the stored values, and a
  // fast copy cannot flood the queue.
  if (!(flags_ & FOF_SILENT) && !progressPosted_.exchange(true)) post(WM_SESSION_PROGRESS, 0);
  return !cancelled_;
}

int Session::ask(Question &question) {
  post(WM_SESSION_QUESTION, reinterpret_cast<LPARAM>(&question));
  std::unique_lock lock(mutex_);
  // The predicate covers an answer given before this wait begins as well as a wakeup without one.
  answered_.wait(lock, [&] { return question.answered; });
  return question.answer;
}

Reply Session::replaceFile(std::string_view target, std::string_view source) {
  if (flags_ & FOF_NOCONFIRMATION) return Reply::YesToAll;
  Question question{Kind::Replace, std::string(target), std::string(source)};
  return replyOf(ask(question));
}

Reply Session::mergeFolder(std::string_view target) {
  if (flags_ & FOF_NOCONFIRMATION) return Reply::YesToAll;
  Question question{Kind::Merge, std::string(target), {}};
  return replyOf(ask(question));
}

Reply Session::readOnlyFile(ReadOnlyAct act, std::string_view path, std::string_view source) {
  if (flags_ & FOF_NOCONFIRMATION) return Reply::YesToAll;
  Question question{Kind::ReadOnly, std::string(path), std::string(source), 0, act};
  return replyOf(ask(question));
}

ErrorReply Session::failed(std::string_view path, DWORD error) {
  // Without error boxes nobody can choose to retry or skip, so the first failure answers Stop.
  if (flags_ & FOF_NOERRORUI) return ErrorReply::Stop;
  Question question{Kind::Failure, std::string(path), {}, error};
  switch (ask(question)) {
    case IDRETRY: return ErrorReply::Retry;
    case skipId: return ErrorReply::Skip;
    default: return ErrorReply::Cancel;
  }
}

// On this thread, while the worker waits.
int Session::answer(const Question &q) {
  // A question still queued after a cancel or quit gets its answer without a box, which releases
  // the worker from ask().
  if (quitting_ || cancelled_) return IDCANCEL;
  // The box belongs to the progress dialog once that is visible, else to the caller's window, else
  // to none; either window may have been destroyed meanwhile.
  HWND owner = IsWindow(window_) && IsWindowVisible(window_) ? window_ : IsWindow(owner_) ? owner_ : nullptr;
  switch (q.kind) {
    case Kind::Failure: return askAfterFailure(owner, verb_, q.path, q.error);
    case Kind::Merge: return askMerge(owner, q.path, several_);
    case Kind::Replace: return askReplace(owner, q.path, q.source, false, several_);
    case Kind::ReadOnly:
      if (q.act == ReadOnlyAct::Replace) return askReplace(owner, q.path, q.source, true, several_);
      return askReadOnly(owner, q.act, q.path, several_);
  }
  return IDCANCEL;
}

void Session::makeWindow() {
  std::vector<WORD> dialog = emptyDialogTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
  window_ = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialog.data()), owner_, windowProc,
                                       reinterpret_cast<LPARAM>(this));
}

void Session::showCurrentProgress() {
  // Cleared before the values are read: progress arriving from here on posts a new message, so the
  // last update is not lost.
  progressPosted_ = false;
  if (!IsWindow(window_)) return;
  std::string path;
  uint64_t done, total;
  {
    std::lock_guard lock(mutex_);
    path = currentPath_;
    done = done_;
    total = total_;
  }
  SetDlgItemTextA(window_, nameId, (flags_ & FOF_SIMPLEPROGRESS) ? "" : shownPath(path).c_str());
  // The bar runs from 0 to 1000: 3 of 4 bytes gives 3 * 1000 / 4 = 750. More done than the total
  // stays at 1000, and an unknown total of 0 stays at 0.
  int position = total ? int(std::min<uint64_t>(done, total) * barSteps / total) : 0;
  SendDlgItemMessageA(window_, barId, PBM_SETPOS, WPARAM(position), 0);
}

// Before this thread goes idle under a script (its next step comes then), the worker gets
// time to reach a state a person could act on: a question, its end, or progress on a shown
// dialog. Once it has started and after each answer it owes one, and a busy machine may be
// slow to run it, so the next wait ends on that post (or after two seconds of a long copy);
// otherwise a short moment for any post keeps a long copy going while the script goes on.
// A real screen's idle wait already wakes on every post.
void Session::waitForWorker() {
  if (!screen::Screen::get().backend().scripted()) return;
  std::unique_lock lock(mutex_);
  if (settleOwed_)
    posted_.wait_for(lock, std::chrono::seconds(2), [&] { return settles_ != settlesSeen_; });
  else
    posted_.wait_for(lock, std::chrono::milliseconds(50), [&] { return posts_ != postsSeen_; });
  // Owed once: a worker deep in a long copy has shown nothing yet, and the script goes on.
  settleOwed_ = false;
  settlesSeen_ = settles_;
  postsSeen_ = posts_;
}

bool Session::handled(const MSG &msg) {
  if (msg.hwnd) return false;
  switch (msg.message) {
    case WM_SESSION_PROGRESS: showCurrentProgress(); return true;
    case WM_SESSION_QUESTION: {
      auto *question = reinterpret_cast<Question *>(msg.lParam);
      // The box is shown without holding the mutex, which is taken only to store the answer.
      int chosen = answer(*question);
      std::lock_guard lock(mutex_);
      question->answer = chosen;
      question->answered = true;
      settleOwed_ = true;
      answered_.notify_all();
      return true;
    }
    case WM_SESSION_DONE: finished_ = true; return true;
    default: return false;
  }
}

void Session::showProgress() {
  // Nothing is shown once the end has been handled, so a late timer cannot flash the dialog.
  if (!IsWindow(window_) || IsWindowVisible(window_) || finished_) return;
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  progressShown_ = true;
}

INT_PTR CALLBACK Session::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages sent before WM_INITDIALOG find null here, hence the checks of `session` in the other
  // cases.
  auto *session = reinterpret_cast<Session *>(GetWindowLongPtrA(window, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      session = reinterpret_cast<Session *>(lParam);
      SetWindowLongPtrA(window, DWLP_USER, lParam);
      const int width = 380;
      SetWindowTextA(window, session->action());
      makeControl(window, "Static", session->action(), SS_LEFT | SS_NOPREFIX, actionId, RECT{11, 11, width - 11, 26});
      // A long path keeps its start and its name, with "..." between.
      makeControl(window, "Static", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_PATHELLIPSIS, nameId,
                  RECT{11, 30, width - 11, 45});
      makeControl(window, PROGRESS_CLASSA, "", 0, barId, RECT{11, 52, width - 11, 68});
      SendDlgItemMessageA(window, barId, PBM_SETRANGE32, 0, barSteps);
      makeControl(window, "Button", session->texts_.cancel, BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL,
                  RECT{width - 11 - 75, 78, width - 11, 101});
      // The layout is 380 by 112 in client pixels; the frame and caption are added around it
      // before the window is centred on the screen.
      RECT frame{0, 0, width, 112};
      AdjustWindowRectEx(&frame, DWORD(GetWindowLongA(window, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(window, GWL_EXSTYLE)));
      int w = frame.right - frame.left, h = frame.bottom - frame.top;
      SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // The timer is the one way to showProgress(), so a silent run keeps its dialog hidden, and
      // an operation that ends within a second shows none.
      if (!(session->flags_ & FOF_SILENT)) SetTimer(window, showTimer, showDelayMs, nullptr);
      return FALSE;
    }
    case WM_TIMER:
      if (session && wParam == showTimer) {
        // Window timers repeat until killed; this one is meant to fire once.
        KillTimer(window, showTimer);
        session->showProgress();
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL && session) {
        session->cancel();
        // The worker stops only at its next progress call, so the disabled button shows that the
        // click was taken.
        EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
      }
      return TRUE;
    default: return FALSE;
  }
}

Outcome Session::run(const std::function<Outcome(OperationUi &)> &work) {
  InitCommonControls();
  guiThread_ = GetCurrentThreadId();
  makeWindow();
  if (!window_) return work(*this);  // no window: nothing to show, nothing to ask through
  // An owner that was already disabled, perhaps by another modal dialog, must not be enabled at
  // the end.
  bool ownerWasEnabled = owner_ && IsWindowEnabled(owner_);
  if (ownerWasEnabled) EnableWindow(owner_, FALSE);
  std::thread worker([&] {
    outcome_ = work(*this);
    post(WM_SESSION_DONE, 0);
  });
  int quitCode = 0;
  MSG msg;
  while (!finished_) {
    // Waits only with an empty queue, so pending input is not held up; after a quit there is no
    // more waiting for the script's sake.
    if (!quitting_ && !user32::messageWaiting()) waitForWorker();
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The screen went or the program is ending: the run ends as cancelled.
      if (got == 0) quitCode = int(msg.wParam);
      // The loop goes on even now, because the worker still uses this object and may be waiting
      // for an answer; only its final message ends it.
      quitting_ = true;
      cancel();
      continue;
    }
    if (handled(msg)) continue;
    // IsDialogMessageA gives the dialog its Tab, Enter and Escape keys; what it does not take is
    // dispatched as usual.
    if (!IsWindow(window_) || !IsDialogMessageA(window_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // outcome_ is written by the worker without the lock and may be read only after this join.
  worker.join();
  // The owner is enabled before the dialog goes, since Windows would otherwise activate some other
  // window in place of a disabled owner.
  if (ownerWasEnabled && IsWindow(owner_)) EnableWindow(owner_, TRUE);
  if (IsWindow(window_)) DestroyWindow(window_);
  // This loop swallowed the WM_QUIT, so it is posted again with its exit code for the caller's own
  // loop.
  if (quitting_) PostQuitMessage(quitCode);
  return outcome_;
}

}  // namespace

// Asks on the calling thread, before or apart from a session; an answer other than Yes, such as
// closing the box, counts as no.
bool confirmDeletion(HWND owner, const std::vector<std::string> &paths, bool folder, bool toTrash) {
  return askDeletion(ownerRoot(owner), paths, folder, toTrash) == IDYES;
}

// Blocks until the work has ended, though the calling thread goes on handling window messages
// meanwhile. `work` normally runs on another thread, so what it captures must stay valid and be
// usable from there.
Outcome runWithDialogs(HWND owner, Verb verb, FILEOP_FLAGS flags, bool several,
                       const std::function<Outcome(OperationUi &)> &work) {
  Session session(owner, verb, flags, several);
  return session.run(work);
}

}  // namespace shell32::fileops

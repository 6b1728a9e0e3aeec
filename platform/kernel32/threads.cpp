// Process and thread identities and Sleep.
#include <windows.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

extern "C" {

DWORD WINAPI GetCurrentThreadId(void) { return DWORD(syscall(SYS_gettid)); }

DWORD WINAPI GetCurrentProcessId(void) { return DWORD(getpid()); }

void WINAPI Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    sched_yield();  // gives up the rest of the time slice, as Sleep(0) does
    return;
  }
  for (;;) {
    timespec wait{time_t(dwMilliseconds / 1000), long(dwMilliseconds % 1000) * 1000000L};
    if (dwMilliseconds == INFINITE) wait = {3600, 0};
    while (nanosleep(&wait, &wait) != 0) {
    }
    if (dwMilliseconds != INFINITE) return;
  }
}

}

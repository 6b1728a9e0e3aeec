// The locale's date and time texts of a file row: GetDateFormatA with the user's short date
// and with an explicit picture, GetTimeFormatA with the user's time and without seconds.
// A content pane's column fit formats three of them per row, so each should cost about 1 us.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A different day and minute on every call, as the rows of a folder have.
SYSTEMTIME rowTime(int row) {
  SYSTEMTIME time{};
  time.wYear = WORD(1990 + row % 30);
  time.wMonth = WORD(1 + row % 12);
  time.wDay = WORD(1 + row % 28);
  time.wHour = WORD(row % 24);
  time.wMinute = WORD(row % 60);
  time.wSecond = WORD(row * 7 % 60);
  return time;
}

template <typename Format>
void formatRows(benchmark::State &state, Format format) {
  char text[128];
  int row = 0;
  for (auto _ : state) {
    SYSTEMTIME time = rowTime(row++);
    benchmark::DoNotOptimize(format(time, text));
  }
}

void BM_GetDateFormatA_UserShortDate(benchmark::State &state) {
  formatRows(state, [](const SYSTEMTIME &t, char *text) {
    return GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, text, 128);
  });
}
BENCHMARK(BM_GetDateFormatA_UserShortDate);

void BM_GetDateFormatA_Picture(benchmark::State &state) {
  formatRows(state, [](const SYSTEMTIME &t, char *text) {
    return GetDateFormatA(LOCALE_USER_DEFAULT, 0, &t, "dd'.'MM'.'yyyy", text, 128);
  });
}
BENCHMARK(BM_GetDateFormatA_Picture);

void BM_GetDateFormatA_GermanLongDate(benchmark::State &state) {
  formatRows(state, [](const SYSTEMTIME &t, char *text) {
    return GetDateFormatA(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT), DATE_LONGDATE, &t, nullptr,
                          text, 128);
  });
}
BENCHMARK(BM_GetDateFormatA_GermanLongDate);

void BM_GetTimeFormatA_User(benchmark::State &state) {
  formatRows(state, [](const SYSTEMTIME &t, char *text) {
    return GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, text, 128);
  });
}
BENCHMARK(BM_GetTimeFormatA_User);

void BM_GetTimeFormatA_NoSeconds(benchmark::State &state) {
  formatRows(state, [](const SYSTEMTIME &t, char *text) {
    return GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &t, nullptr, text, 128);
  });
}
BENCHMARK(BM_GetTimeFormatA_NoSeconds);

}  // namespace

int main(int argc, char **argv) {
  setenv("LC_ALL", "C.UTF-8", 1);  // before the platform reads the user's locale
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

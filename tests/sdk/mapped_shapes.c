/* Shapes in an isotropic mapping mode, as the textbooks draw them: a logical square of
   2000 by 2000 units with its origin at the centre of the client area and y growing
   upwards, kept square whatever the window's shape. An ellipse, a rounded rectangle, a
   triangle and a pie fill the four quarters, each with a brush of its own and the black
   pen. Exits with the number of failed checks; its pixels are checked from the headless
   screen's picture (tests/platform/mapped_shapes_program.cpp). */
#include <windows.h>

static int failures = 0;
static int painted = 0;

static void check(BOOL ok) {
  if (!ok) ++failures;
}

static void setIsotropic(HDC hdc, int cxClient, int cyClient) {
  SetMapMode(hdc, MM_ISOTROPIC);
  SetWindowExtEx(hdc, 1000, 1000, NULL);
  SetViewportExtEx(hdc, cxClient / 2, -cyClient / 2, NULL);
  SetViewportOrgEx(hdc, cxClient / 2, cyClient / 2, NULL);
}

static void drawShapes(HDC hdc) {
  static const POINT triangle[] = {{-900, -900}, {-100, -900}, {-500, -100}};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  HBRUSH old = (HBRUSH)SelectObject(hdc, red);

  check(Ellipse(hdc, -900, 900, -100, 100));
  SelectObject(hdc, green);
  check(RoundRect(hdc, 100, 900, 900, 100, 300, 300));
  SelectObject(hdc, blue);
  check(Polygon(hdc, triangle, 3));
  SelectObject(hdc, yellow);
  /* From the east radial to the north one, counterclockwise: the upper right quarter. */
  check(Pie(hdc, 100, -100, 900, -900, 900, -500, 500, -100));

  SelectObject(hdc, old);
  DeleteObject(red);
  DeleteObject(green);
  DeleteObject(blue);
  DeleteObject(yellow);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static int cxClient, cyClient;
  HDC hdc;
  PAINTSTRUCT ps;
  POINT point;

  switch (message) {
    case WM_SIZE:
      cxClient = LOWORD(lParam);
      cyClient = HIWORD(lParam);
      return 0;

    case WM_PAINT:
      hdc = BeginPaint(hwnd, &ps);
      setIsotropic(hdc, cxClient, cyClient);
      drawShapes(hdc);
      /* The logical origin is the centre of the client area. */
      point.x = 0;
      point.y = 0;
      LPtoDP(hdc, &point, 1);
      check(point.x == cxClient / 2 && point.y == cyClient / 2);
      EndPaint(hwnd, &ps);
      ++painted;
      return 0;

    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR szCmdLine, int iCmdShow) {
  static TCHAR szAppName[] = TEXT("MappedShapes");
  HWND hwnd;
  MSG msg;
  WNDCLASS wndclass;
  UNREFERENCED_PARAMETER(hPrevInstance);
  UNREFERENCED_PARAMETER(szCmdLine);

  wndclass.style = CS_HREDRAW | CS_VREDRAW;
  wndclass.lpfnWndProc = WndProc;
  wndclass.cbClsExtra = 0;
  wndclass.cbWndExtra = 0;
  wndclass.hInstance = hInstance;
  wndclass.hIcon = LoadIcon(NULL, IDI_APPLICATION);
  wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
  wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wndclass.lpszMenuName = NULL;
  wndclass.lpszClassName = szAppName;
  if (!RegisterClass(&wndclass)) return 100;

  hwnd = CreateWindow(szAppName, TEXT("Shapes in a Mapping Mode"), WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, NULL, NULL,
                      hInstance, NULL);
  ShowWindow(hwnd, iCmdShow);
  UpdateWindow(hwnd);

  while (GetMessage(&msg, NULL, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  check(painted > 0);
  return failures;
}

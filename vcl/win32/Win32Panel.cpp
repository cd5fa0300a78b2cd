#include "vcl/win32/Win32Panel.h"

#include <string>

#include "vcl/win32/Win32Control.h"
#include "vcl/win32/WindowClass.h"
#include "widetext/WideText.h"

namespace vcl {

namespace {

constexpr const wchar_t* PanelClass = L"VclPanel";

// What a panel window keeps, in its user data: its font (WM_SETFONT) and bevels.
struct PanelLook {
  HFONT Font = nullptr;
  TBevelCut Outer = bvNone;
  TBevelCut Inner = bvNone;
};

// Valid only between WM_NCCREATE and WM_NCDESTROY; outside that span the user data is null.
PanelLook& LookOf(HWND Window) {
  return *reinterpret_cast<PanelLook*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

void FillLine(HDC Context, int Left, int Top, int Right, int Bottom, int Colour) {
  const RECT line{Left, Top, Right, Bottom};
  FillRect(Context, &line, GetSysColorBrush(Colour));
}

// Draws `Cut`, one pixel wide, around `Area` and leaves in it what is inside.
void DrawBevel(HDC Context, RECT& Area, TBevelCut Cut) {
  if (Cut == bvNone) {
    return;
  }
  // A raised cut is light at the top and left; any cut but bvRaised and bvNone swaps the colours.
  const int light = Cut == bvRaised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
  const int dark = Cut == bvRaised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
  FillLine(Context, Area.left, Area.top, Area.right, Area.top + 1, light);
  FillLine(Context, Area.left, Area.top, Area.left + 1, Area.bottom, light);
  FillLine(Context, Area.left, Area.bottom - 1, Area.right, Area.bottom, dark);
  FillLine(Context, Area.right - 1, Area.top, Area.right, Area.bottom, dark);
  // Shrinks the caller's rectangle so that the next bevel nests inside: 100 by 40 becomes 98 by
  // 38.
  InflateRect(&Area, -1, -1);
}

void Paint(HWND Window, const PanelLook& Look) {
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
  HDC context = BeginPaint(Window, &paint);
  RECT area;
  GetClientRect(Window, &area);
  FillRect(context, &area, GetSysColorBrush(COLOR_BTNFACE));
  DrawBevel(context, area, Look.Outer);
  DrawBevel(context, area, Look.Inner);
  const std::wstring caption = ToWide(WindowText(Window));
  HGDIOBJ oldFont = SelectObject(context, Look.Font);
  SetBkMode(context, TRANSPARENT);
  SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The device context must not keep the panel's font selected, as the panel only borrows that
  // handle.
  SelectObject(context, oldFont);
  EndPaint(Window, &paint);
}

LRESULT CALLBACK PanelProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PanelLook));
      break;
    case WM_NCDESTROY:
      delete &LookOf(Window);
      SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
      break;
    case WM_SETFONT:
      LookOf(Window).Font = reinterpret_cast<HFONT>(WParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(LookOf(Window).Font);
    case WM_PAINT:
      Paint(Window, LookOf(Window));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}

}  // namespace

const wchar_t* PanelClassName() {
  // The static makes registration happen once, on the first call.
  static const ATOM atom = RegisterWindowClass(PanelClass, PanelProcedure, nullptr);
  static_cast<void>(atom);
  return PanelClass;
}

void SetBevels(HWND Panel, TBevelCut Outer, TBevelCut Inner) {
  PanelLook& look = LookOf(Panel);
  look.Outer = Outer;
  look.Inner = Inner;
}

}  // namespace vcl

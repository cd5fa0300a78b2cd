// The Windows backend's forms at another display scale.
#include "vcl/win32/WindowsApi.h"

#include <gtest/gtest.h>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The Win32 backend lays a form out again when Windows says that the form's display has
// another scale: the frame goes where Windows suggests, the controls get their designed
// places and the font its designed height at the new pixels per inch, and a label the size
// of its caption in that font.

namespace {

const vcl::TFormDescription Form = {
    .Name = "DpiForm",
    .Caption = "DpiForm",
    .Left = 10,
    .Top = 10,
    .ClientWidth = 200,
    .ClientHeight = 100,
    .Font = {.Name = "ＭＳ Ｐゴシック", .Height = -12},
};
const vcl::TButtonDescription Button = {
    .Control = {.Name = "Button1", .Left = 8, .Top = 16, .Width = 80, .Height = 24, .TabOrder = 0},
    .Caption = "OK",
};

// Designed far narrower than its caption, as for a narrower font than the form's.
const vcl::TLabelDescription Label = {
    .Control = {.Name = "Label1", .Left = 36, .Top = 50, .Width = 20, .Height = 6},
    .Caption = "間引き終了！",
};

int Scaled(int Length, UINT Dpi) { return MulDiv(Length, static_cast<int>(Dpi), 96); }

RECT PlaceInForm(HWND Control) {
  RECT place;
  GetWindowRect(Control, &place);
  MapWindowPoints(nullptr, GetParent(Control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

LONG FontHeight(HWND Control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

// The size of the caption of `Label` in its font.
SIZE CaptionSize(HWND Label) {
  wchar_t caption[64];
  const int length = GetWindowTextW(Label, caption, 64);
  HDC context = GetDC(Label);
  HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(Label, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(context, caption, length, &size);
  SelectObject(context, previous);
  ReleaseDC(Label, context);
  return size;
}

void ExpectLabelFitsItsCaption(HWND Label, UINT Dpi) {
  const RECT place = PlaceInForm(Label);
  EXPECT_EQ(place.left, Scaled(36, Dpi));
  EXPECT_EQ(place.top, Scaled(50, Dpi));
  const SIZE caption = CaptionSize(Label);
  EXPECT_GT(caption.cx, Scaled(20, Dpi));
  EXPECT_EQ(place.right - place.left, caption.cx);
  EXPECT_EQ(place.bottom - place.top, caption.cy);
}

void ExpectLaidOutFor(HWND Window, HWND Control, UINT Dpi) {
  RECT client;
  GetClientRect(Window, &client);
  EXPECT_EQ(client.right, Scaled(Form.ClientWidth, Dpi));
  EXPECT_EQ(client.bottom, Scaled(Form.ClientHeight, Dpi));
  const RECT place = PlaceInForm(Control);
  EXPECT_EQ(place.left, Scaled(8, Dpi));
  EXPECT_EQ(place.top, Scaled(16, Dpi));
  EXPECT_EQ(place.right - place.left, Scaled(80, Dpi));
  EXPECT_EQ(place.bottom - place.top, Scaled(24, Dpi));
  EXPECT_EQ(FontHeight(Control), Scaled(-12, Dpi));
}

TEST(Win32DpiScaling, LaysTheFormOutAgainForADisplayOfAnotherScale) {
  vcl::TApplication application;
  application.Initialize();
  vcl::TForm form(&application, Form);
  new vcl::TButton(&form, Button);
  new vcl::TLabel(&form, Label);
  HWND window = FindWindowW(L"VclForm", L"DpiForm");
  ASSERT_NE(window, nullptr);
  HWND control = FindWindowExW(window, nullptr, L"BUTTON", L"OK");
  ASSERT_NE(control, nullptr);
  HWND label = FindWindowExW(window, nullptr, L"STATIC", nullptr);
  ASSERT_NE(label, nullptr);
  const UINT dpi = GetDpiForWindow(window);
  ExpectLaidOutFor(window, control, dpi);
  ExpectLabelFitsItsCaption(label, dpi);

  // Windows suggests a frame around the client area at the new scale. Here the display
  // stays as it is, and with it the frame's own size, so the frame is the present one.
  const UINT larger = dpi * 3 / 2;
  RECT suggested{40, 30, 40 + Scaled(Form.ClientWidth, larger),
                 30 + Scaled(Form.ClientHeight, larger)};
  AdjustWindowRectExForDpi(&suggested, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                           FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(larger, larger),
               reinterpret_cast<LPARAM>(&suggested));
  RECT frame;
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, suggested.left);
  EXPECT_EQ(frame.top, suggested.top);
  ExpectLaidOutFor(window, control, larger);
  ExpectLabelFitsItsCaption(label, larger);
}

}  // namespace

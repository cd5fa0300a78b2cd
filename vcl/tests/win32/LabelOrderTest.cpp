// The Windows backend's labels, each right before the box it names.
#include "vcl/win32/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// Screen readers name a box by the label just before it among the form's windows: the
// backend puts each label there, whatever the order the controls were made in.

namespace {

TEST(Win32LabelOrder, PutsALabelRightBeforeItsControl) {
  vcl::TApplication application;
  application.Initialize();
  vcl::TForm form(&application, {.Name = "LabelForm",
                                 .Caption = "LabelForm",
                                 .ClientWidth = 200,
                                 .ClientHeight = 100,
                                 .Font = {.Name = "ＭＳ Ｐゴシック", .Height = -12}});
  new vcl::TButton(&form, {.Control = {.Name = "Button1", .TabOrder = 0}, .Caption = "OK"});
  new vcl::TEdit(&form, {.Control = {.Name = "Edit1", .TabOrder = 1}, .Text = "box"});
  new vcl::TLabel(&form,
                  {.Control = {.Name = "Label1"}, .Caption = "名前", .FocusControl = "Edit1"});
  form.Show();
  HWND window = FindWindowW(L"VclForm", L"LabelForm");
  ASSERT_NE(window, nullptr);
  std::vector<std::wstring> classes;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32];
    GetClassNameW(child, name, 32);
    classes.emplace_back(name);
  }
  EXPECT_EQ(classes, (std::vector<std::wstring>{L"Button", L"Static", L"Edit"}));
}

}  // namespace

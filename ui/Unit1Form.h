#pragma once

// The form description of Form1: every caption, place, size, tab order, font and setting of
// the main window. Its handlers are in Unit1.cpp.

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace Unit1Form {

// Panel1's text whenever no run is going on.
inline constexpr const char* IdleText = "Ready";
inline constexpr const char* BusyText = "Now Processing...";

inline const vcl::TFormDescription Form1 = {
    .Name = "Form1",
    .Caption = "語彙箱 間引きツール",
    .BorderStyle = vcl::bsSingle,
    .Position = vcl::poDesigned,
    .Left = 192,
    .Top = 100,
    .ClientWidth = 374,
    .ClientHeight = 168,
    .Font = {.Name = "ＭＳ Ｐゴシック", .Charset = vcl::SHIFTJIS_CHARSET, .Height = -12},
};

inline const vcl::TButtonDescription Button1 = {
    .Name = "Button1",
    .Left = 4,
    .Top = 108,
    .Width = 273,
    .Height = 25,
    .Caption = "間引き開始",
    .TabOrder = 0,
};
inline const vcl::TEditDescription Edit1 = {
    .Name = "Edit1",
    .Left = 52,
    .Top = 4,
    .Width = 261,
    .Height = 20,
    .Text = "",
    .TabOrder = 1,
};
inline const vcl::TButtonDescription Button2 = {
    .Name = "Button2",
    .Left = 316,
    .Top = 4,
    .Width = 53,
    .Height = 21,
    .Caption = "File...",
    .TabOrder = 2,
};
inline const vcl::TOpenDialogDescription OpenDialog1 = {
    .Name = "OpenDialog1",
    .Filter = "語彙箱テキスト|*.txt|全てのファイル|*.*",
    .FilterIndex = 1,
    .Options = {vcl::ofHideReadOnly},
};
inline const vcl::TLabelDescription Label1 = {
    .Name = "Label1",
    .Left = 8,
    .Top = 8,
    .Width = 36,
    .Height = 12,
    .Caption = "変換元",
};
inline const vcl::TButtonDescription Button3 = {
    .Name = "Button3",
    .Left = 284,
    .Top = 108,
    .Width = 85,
    .Height = 25,
    .Caption = "終了",
    .TabOrder = 3,
};
inline const vcl::TPanelDescription Panel1 = {
    .Name = "Panel1",
    .Left = 4,
    .Top = 140,
    .Width = 365,
    .Height = 25,
    .Caption = IdleText,
    .TabOrder = 4,
    .BevelOuter = vcl::bvRaised,
    .BevelInner = vcl::bvLowered,
};
inline const vcl::TLabelDescription Label2 = {
    .Name = "Label2",
    .Left = 8,
    .Top = 36,
    .Width = 36,
    .Height = 12,
    .Caption = "変換先",
};
inline const vcl::TEditDescription Edit2 = {
    .Name = "Edit2",
    .Left = 52,
    .Top = 32,
    .Width = 261,
    .Height = 20,
    .Text = "",
    .TabOrder = 5,
};
inline const vcl::TButtonDescription Button4 = {
    .Name = "Button4",
    .Left = 316,
    .Top = 32,
    .Width = 53,
    .Height = 21,
    .Caption = "File...",
    .TabOrder = 6,
};
inline const vcl::TCheckBoxDescription CheckBox1 = {
    .Name = "CheckBox1",
    .Left = 12,
    .Top = 60,
    .Width = 341,
    .Height = 17,
    .Caption = "【発音】の項目を削除する",
    .TabOrder = 7,
    .Checked = false,
    .Enabled = true,
};
inline const vcl::TCheckBoxDescription CheckBox2 = {
    .Name = "CheckBox2",
    .Left = 12,
    .Top = 84,
    .Width = 345,
    .Height = 17,
    .Caption = "複合語の見出しは２語までのものを残す",
    .TabOrder = 8,
    .Checked = false,
    .Enabled = false,
};

}  // namespace Unit1Form

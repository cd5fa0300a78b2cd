/*
 * Holds the constant data from which the TForm1 constructor builds the window, one description per
 * component, plus the two panel texts that TForm1::Button1Click switches between. Some components
 * are tied together by name: a label points to its edit box through a FocusControl string, so
 * renaming a box means changing its label too.
 */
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
// Painted by TForm1::Button1Click before it calls RunThinning; the panel goes back to IdleText
// whether the run returns or throws.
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
    .Control =
        {.Name = "Button1", .Left = 4, .Top = 108, .Width = 273, .Height = 25, .TabOrder = 0},
    .Caption = "間引き開始",
};
inline const vcl::TEditDescription Edit1 = {
    .Control = {.Name = "Edit1", .Left = 52, .Top = 4, .Width = 261, .Height = 20, .TabOrder = 1},
    .Text = "",
};
// Button2 and Button4 share the caption "File...", so AccessibleName tells a screen reader which
// file each one chooses.
inline const vcl::TButtonDescription Button2 = {
    .Control = {.Name = "Button2",
                .Left = 316,
                .Top = 4,
                .Width = 53,
                .Height = 21,
                .TabOrder = 2,
                .AccessibleName = "変換元ファイルを選ぶ"},
    .Caption = "File...",
};
// Filter alternates descriptions and patterns, split by bars, and FilterIndex counts the pairs
// from 1, so the dialog first opens on *.txt. Button2 and Button4 both use this one dialog.
inline const vcl::TOpenDialogDescription OpenDialog1 = {
    .Name = "OpenDialog1",
    .Filter = "語彙箱テキスト|*.txt|全てのファイル|*.*",
    .FilterIndex = 1,
    .Options = {vcl::ofHideReadOnly},
};
inline const vcl::TLabelDescription Label1 = {
    .Control = {.Name = "Label1", .Left = 8, .Top = 8, .Width = 36, .Height = 12},
    .Caption = "変換元",
    .FocusControl = "Edit1",
};
inline const vcl::TButtonDescription Button3 = {
    .Control =
        {.Name = "Button3", .Left = 284, .Top = 108, .Width = 85, .Height = 25, .TabOrder = 3},
    .Caption = "終了",
};
// The panel takes a number in the tab order but no focus: Tab goes from Button3 (3) straight to
// Edit2 (5).
inline const vcl::TPanelDescription Panel1 = {
    .Control = {.Name = "Panel1", .Left = 4, .Top = 140, .Width = 365, .Height = 25, .TabOrder = 4},
    .Caption = IdleText,
    .BevelOuter = vcl::bvRaised,
    .BevelInner = vcl::bvLowered,
};
inline const vcl::TLabelDescription Label2 = {
    .Control = {.Name = "Label2", .Left = 8, .Top = 36, .Width = 36, .Height = 12},
    .Caption = "変換先",
    .FocusControl = "Edit2",
};
inline const vcl::TEditDescription Edit2 = {
    .Control = {.Name = "Edit2", .Left = 52, .Top = 32, .Width = 261, .Height = 20, .TabOrder = 5},
    .Text = "",
};
inline const vcl::TButtonDescription Button4 = {
    .Control = {.Name = "Button4",
                .Left = 316,
                .Top = 32,
                .Width = 53,
                .Height = 21,
                .TabOrder = 6,
                .AccessibleName = "変換先ファイルを選ぶ"},
    .Caption = "File...",
};
// Unticked at the start, so Button1Click passes KeepPronunciation as true and the pronunciation
// entries stay.
inline const vcl::TCheckBoxDescription CheckBox1 = {
    .Control =
        {.Name = "CheckBox1", .Left = 12, .Top = 60, .Width = 341, .Height = 17, .TabOrder = 7},
    .Caption = "【発音】の項目を削除する",
    .Checked = false,
};
// Disabled and unticked, so Button1Click passes 0 for MaxExtraWords; a tick would make it 1.
inline const vcl::TCheckBoxDescription CheckBox2 = {
    .Control = {.Name = "CheckBox2",
                .Left = 12,
                .Top = 84,
                .Width = 345,
                .Height = 17,
                .TabOrder = 8,
                .Enabled = false},
    .Caption = "複合語の見出しは２語までのものを残す",
    .Checked = false,
};

}  // namespace Unit1Form

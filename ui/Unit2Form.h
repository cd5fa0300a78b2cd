/*
 * Supplies the TForm2 constructor with the size and texts of the dialog, its message label and its
 * button.
 */
#pragma once

// The form description of Form2, the completion dialog. Its handler is in Unit2.cpp.

#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace Unit2Form {

// poScreenCenter decides where the dialog opens, so Left and Top stay 0.
inline const vcl::TFormDescription Form2 = {
    .Name = "Form2",
    .Caption = "作業終了",
    .BorderStyle = vcl::bsDialog,
    .Position = vcl::poScreenCenter,
    .Left = 0,
    .Top = 0,
    .ClientWidth = 136,
    .ClientHeight = 70,
    .Font = {.Name = "ＭＳ Ｐゴシック", .Charset = vcl::SHIFTJIS_CHARSET, .Height = -12},
};

// The only control here with a tab order, so it has the focus when the dialog opens.
inline const vcl::TButtonDescription BitBtn1 = {
    .Control = {.Name = "BitBtn1", .Left = 32, .Top = 36, .Width = 75, .Height = 25, .TabOrder = 0},
    .Caption = "OK",
};
inline const vcl::TLabelDescription Label1 = {
    .Control = {.Name = "Label1", .Left = 36, .Top = 12, .Width = 70, .Height = 12},
    .Caption = "間引き終了！",
};

}  // namespace Unit2Form

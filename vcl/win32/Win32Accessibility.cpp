/*
 * Sets accessibility properties on a control's window through the Active Accessibility annotation
 * service, which each call creates, uses once and releases; when the service cannot be created,
 * the call does nothing.
 */
#include "vcl/win32/Win32Accessibility.h"

// The property ids are defined here, once.
#include <initguid.h>
#include <oleacc.h>

#include "widetext/WideText.h"

namespace vcl {

namespace {

template <class Annotate>
void WithAnnotations(Annotate annotate) {
  IAccPropServices* services = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    annotate(*services);
    services->Release();
  }
}

}  // namespace

void SetAccessibleName(HWND Control, const String& Name) {
  WithAnnotations([&](IAccPropServices& Services) {
    // The wide string is a temporary that lives until this full call ends, so the pointer from
    // c_str stays valid while SetHwndPropStr reads it.
    Services.SetHwndPropStr(Control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PROPID_ACC_NAME, ToWide(Name).c_str());
  });
}

void SetStatusBarRole(HWND Control) {
  WithAnnotations([&](IAccPropServices& Services) {
    VARIANT role;
    VariantInit(&role);
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_STATUSBAR;
    Services.SetHwndProp(Control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                         role);
  });
}

}  // namespace vcl

#include "vcl/Forms.h"

namespace vcl {

TApplication* Application = nullptr;

void TApplication::ShowException(const std::exception& E) { ShowErrorMessage(E.what()); }

void TApplication::HandleException() noexcept {
  try {
    throw;
  } catch (const std::exception& exception) {
    ShowException(exception);
  } catch (...) {
    ShowErrorMessage("予期しないエラーが発生しました。");
  }
}

}  // namespace vcl

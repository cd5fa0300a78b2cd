// The form layer's base classes: objects, components that own others, and event handlers.
#pragma once

#include <functional>
#include <vector>

namespace vcl {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// A click or similar event; `Sender` is the control it happened to. An exception that escapes
// the handler is shown by Application->HandleException, and the message loop goes on.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component destroys, with itself, every component created with it as the owner (last
// created first). One created without an owner belongs to whoever created it.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }

 protected:
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
};

}  // namespace vcl

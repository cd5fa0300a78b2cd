#include "vcl/Classes.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (owner_ != nullptr) {
    owner_->components_.push_back(this);
  }
}

// Also runs when a derived constructor throws: the owner then forgets this component instead of
// destroying it a second time.
TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) {
    std::erase(owner_->components_, this);
  }
}

void TComponent::DestroyComponents() {
  std::vector<TComponent*> owned;
  owned.swap(components_);
  std::for_each(owned.rbegin(), owned.rend(), [](TComponent* component) {
    component->owner_ = nullptr;
    delete component;
  });
}

}  // namespace vcl

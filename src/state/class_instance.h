#pragma once
// The holder of one class instance of the program (the drawing object, the
// derived-column object, the model object, ...).  The state keeps each one
// without knowing its type; the subsystem that owns the class creates it on
// first use through Get<T>(args...) and the holder destroys it with the state.

#include <memory>
#include <utility>

namespace kalvora {

class ClassInstance {
public:
    template <typename T, typename... Args>
    T& Get(Args&&... args) {
        if (!object_) object_ = std::make_shared<T>(std::forward<Args>(args)...);
        return *static_cast<T*>(object_.get());
    }
    bool Exists() const { return object_ != nullptr; }

private:
    // shared_ptr keeps the deleter of the complete type it was made with.
    std::shared_ptr<void> object_;
};

}  // namespace kalvora

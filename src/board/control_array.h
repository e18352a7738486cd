// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace board {

// Controls of one kind that share their events, indexed from 0. An event of an
// element passes the element's Index to the array's handler.
template <typename Control>
class ControlArray {
  public:
    ControlArray() = default;
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    template <typename... Args>
    Control& add(Args&&... args) {
        items_.push_back(std::make_unique<Control>(std::forward<Args>(args)...));
        return *items_.back();
    }

    Control& operator[](int index) { return *items_.at(static_cast<std::size_t>(index)); }
    const Control& operator[](int index) const {
        return *items_.at(static_cast<std::size_t>(index));
    }
    int size() const { return static_cast<int>(items_.size()); }

    // The Click event of every element, with the element's Index.
    void setOnClick(std::function<void(int)> handler) {
        bind(std::move(handler), [](Control& c) -> std::function<void()>& { return c.onClick; });
    }
    // The Change event of every element, with the element's Index.
    void setOnChange(std::function<void(int)> handler) {
        bind(std::move(handler), [](Control& c) -> std::function<void()>& { return c.onChange; });
    }

  private:
    template <typename Hook>
    void bind(std::function<void(int)> handler, Hook hook) {
        auto shared = std::make_shared<std::function<void(int)>>(std::move(handler));
        for (int i = 0; i < size(); ++i) {
            hook((*this)[i]) = [shared, i] { (*shared)(i); };
        }
    }

    std::vector<std::unique_ptr<Control>> items_;
};

}  // namespace board

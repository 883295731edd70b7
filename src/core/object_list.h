#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// An ordered list of live game objects that owns them.
//
// Walks visit the elements in insertion order and tolerate changes made while
// they run: removing the element being visited does not disturb the walk, an
// element appended during the walk is visited by it, and one removed before
// the walk reaches it is not. Removing the visited element costs O(1) and a
// walk allocates nothing. Removed slots are left empty and squeezed out once
// no walk is running.
template <class T>
class ObjectList {
public:
  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ObjectList(ObjectList&&) noexcept = default;
  ObjectList& operator=(ObjectList&&) noexcept = default;

  void Add(std::shared_ptr<T> item) {
    if (item) {
      items_.push_back(std::move(item));
      ++live_;
    }
  }

  // Removes the first occurrence of `item`; returns whether it was found.
  bool Remove(const T* item) {
    if (!item) return false;
    if (cursor_ < items_.size() && items_[cursor_].get() == item) return Clear(cursor_);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].get() == item) return Clear(i);
    }
    return false;
  }

  bool Contains(const T* item) const {
    for (const auto& p : items_) {
      if (p.get() == item) return true;
    }
    return false;
  }

  std::size_t Size() const { return live_; }
  bool Empty() const { return live_ == 0; }

  // Calls f(T&) for every element in order.
  template <class F>
  void ForEach(F&& f) {
    Walk walk(*this);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      cursor_ = i;
      // Hold a reference: the element may remove itself from this list.
      std::shared_ptr<T> keep = items_[i];
      f(*keep);
    }
  }

  // The first element in order for which pred(T&) holds, or nullptr; the
  // walk stops there. `pred` only looks: it adds and removes nothing.
  template <class P>
  T* FindFirst(P&& pred) const {
    for (const auto& p : items_) {
      if (p && pred(*p)) return p.get();
    }
    return nullptr;
  }

private:
  // Tracks nesting so empty slots are only squeezed out when no walk runs,
  // and restores the cursor of an outer walk after an inner one.
  struct Walk {
    explicit Walk(ObjectList& l) : list(l), saved_cursor(l.cursor_) { ++list.walks_; }
    ~Walk() {
      list.cursor_ = saved_cursor;
      if (--list.walks_ == 0) list.Compact();
    }
    ObjectList& list;
    std::size_t saved_cursor;
  };

  bool Clear(std::size_t i) {
    items_[i].reset();
    --live_;
    ++holes_;
    if (walks_ == 0) Compact();
    return true;
  }

  void Compact() {
    if (holes_ == 0) return;
    std::erase_if(items_, [](const std::shared_ptr<T>& p) { return !p; });
    holes_ = 0;
  }

  std::vector<std::shared_ptr<T>> items_;
  std::size_t live_ = 0;
  std::size_t holes_ = 0;
  std::size_t walks_ = 0;
  std::size_t cursor_ = static_cast<std::size_t>(-1);
};

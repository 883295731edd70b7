#pragma once

#include <memory>
#include <vector>

#include "core/object_list.h"

// Looking into object lists from tests and benchmarks. The elements hand out
// their own shared_ptr (enable_shared_from_this), as every game object does.

// Snapshot of the live elements, in order.
template <class T>
std::vector<std::shared_ptr<T>> Items(ObjectList<T>& list) {
  std::vector<std::shared_ptr<T>> out;
  out.reserve(list.Size());
  list.ForEach([&](T& item) { out.push_back(item.shared_from_this()); });
  return out;
}

// Calls f(U&) for every element that is a U; the others are skipped.
template <class U, class T, class F>
void ForEachOf(ObjectList<T>& list, F&& f) {
  list.ForEach([&](T& item) {
    if (auto* u = dynamic_cast<U*>(&item)) f(*u);
  });
}

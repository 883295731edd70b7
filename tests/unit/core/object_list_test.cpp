/*
 * Pins down what ObjectList promises when it is changed while being walked. The table-driven test
 * runs ForEach over four elements and lets a callback add, remove or start a nested walk, then
 * compares the ids visited with the ids left. The rules are that a removed element disappears from
 * searches at once, is not visited if it was still ahead, and does not make the walk skip its
 * neighbours, while an appended one is still visited. The remaining tests cover typed walks,
 * searching, removal by pointer and the lifetime of removed elements.
 */
#include "core/object_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "object_list_inspection.h"

namespace {

struct Item : std::enable_shared_from_this<Item> {
  // Makes the type polymorphic, so that an Item and a Special can be told apart at run time
  // through a pointer to Item.
  virtual ~Item() = default;
  explicit Item(int i) : id(i) {}
  int id;
};
struct Special : Item {
  using Item::Item;
};

using List = ObjectList<Item>;

std::vector<int> Ids(List& list) {
  std::vector<int> out;
  for (auto& p : Items(list)) out.push_back(p->id);
  return out;
}

struct WalkCase {
  std::string name;
  // What to do when the walk visits element `id`.
  std::function<void(List&, std::vector<std::shared_ptr<Item>>&, int id)> on_visit;
  // The ids in the order of the visits, as opposed to the ids left in the list once the walk is
  // over.
  std::vector<int> visited;
  std::vector<int> after;
};

class WalkRules : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkRules, VisitsWhatTheRulesSay) {
  const WalkCase& c = GetParam();
  List list;
  // A second owner for the first four elements, with index equal to id: a callback can name any of
  // them, and its pointer stays valid after the list lets go. Elements appended during a walk are
  // not in here.
  std::vector<std::shared_ptr<Item>> items;
  for (int i = 0; i < 4; ++i) {
    items.push_back(std::make_shared<Item>(i));
    list.Add(items.back());
  }
  std::vector<int> visited;
  list.ForEach([&](Item& it) {
    visited.push_back(it.id);
    c.on_visit(list, items, it.id);
  });
  EXPECT_EQ(visited, c.visited);
  EXPECT_EQ(Ids(list), c.after);
  EXPECT_EQ(list.Size(), c.after.size());
}

INSTANTIATE_TEST_SUITE_P(
    ObjectList, WalkRules,
    ::testing::Values(WalkCase{"plain", [](List&, auto&, int) {}, {0, 1, 2, 3}, {0, 1, 2, 3}},
                      WalkCase{"remove_visited",
                               [](List& l, auto& items, int id) {
                                 if (id == 1) l.Remove(items[1].get());
                               },
                               {0, 1, 2, 3},
                               {0, 2, 3}},
                      WalkCase{"remove_every_visited",
                               [](List& l, auto& items, int id) { l.Remove(items[id].get()); },
                               {0, 1, 2, 3},
                               {}},
                      WalkCase{"remove_ahead_is_not_visited",
                               [](List& l, auto& items, int id) {
                                 // Element 2 is removed two visits before its turn, so the walk
                                 // must pass over it and go on to 3.
                                 if (id == 0) l.Remove(items[2].get());
                               },
                               {0, 1, 3},
                               {0, 1, 3}},
                      WalkCase{"remove_behind",
                               [](List& l, auto& items, int id) {
                                 if (id == 2) l.Remove(items[0].get());
                               },
                               {0, 1, 2, 3},
                               {1, 2, 3}},
                      WalkCase{"append_is_visited",
                               [](List& l, auto&, int id) {
                                 // Added during the visit of the last element, so the walk has to
                                 // look at the current end of the list and not at the length it
                                 // started with; 5 is then added from the visit of 4.
                                 if (id == 3) l.Add(std::make_shared<Item>(4));
                                 if (id == 4) l.Add(std::make_shared<Item>(5));
                               },
                               {0, 1, 2, 3, 4, 5},
                               {0, 1, 2, 3, 4, 5}},
                      WalkCase{"nested_walk_removes_visited_of_outer",
                               [](List& l, auto& items, int id) {
                                 if (id != 1) return;
                                 int inner = 0;
                                 l.ForEach([&](Item&) { ++inner; });
                                 // Removed only after the inner walk has ended, so that walk still
                                 // counts 4. Its end must leave the outer walk's place intact,
                                 // which goes on with 2 and 3.
                                 l.Remove(items[1].get());
                                 EXPECT_EQ(inner, 4);
                               },
                               {0, 1, 2, 3},
                               {0, 2, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(ObjectList, WalkOfSubclassSkipsOthers) {
  List list;
  list.Add(std::make_shared<Item>(0));
  list.Add(std::make_shared<Special>(1));
  list.Add(std::make_shared<Item>(2));
  list.Add(std::make_shared<Special>(3));
  std::vector<int> seen;
  ForEachOf<Special>(list, [&](Special& s) { seen.push_back(s.id); });
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

// The first match in order, not any match; elements removed during an outer
// walk are no longer found, and a list without a match gives nullptr.
TEST(ObjectList, FindFirstGivesTheEarliestLiveMatch) {
  List list;
  for (int i = 0; i < 6; ++i) list.Add(std::make_shared<Item>(i));
  auto odd = [](const Item& it) { return it.id % 2 == 1; };
  ASSERT_NE(list.FindFirst(odd), nullptr);
  EXPECT_EQ(list.FindFirst(odd)->id, 1);
  EXPECT_EQ(list.FindFirst([](const Item& it) { return it.id > 9; }), nullptr);

  std::vector<int> found;
  list.ForEach([&](Item& it) {
    // Takes out element 1 during the first visit. The visits left are 0, 2, 3, 4 and 5, and each
    // of the five finds 3 as the earliest odd id.
    if (it.id == 0) list.Remove(list.FindFirst(odd));
    if (Item* f = list.FindFirst(odd)) found.push_back(f->id);
  });
  EXPECT_EQ(found, (std::vector<int>{3, 3, 3, 3, 3}));
}

TEST(ObjectList, RemoveByValueAndMissing) {
  List list;
  auto a = std::make_shared<Item>(0);
  auto b = std::make_shared<Item>(1);
  list.Add(a);
  list.Add(b);
  EXPECT_TRUE(list.Remove(a.get()));
  // Remove reports whether the element was in the list, so a second removal and a null pointer
  // both give false and change nothing.
  EXPECT_FALSE(list.Remove(a.get()));
  EXPECT_FALSE(list.Remove(nullptr));
  EXPECT_EQ(Ids(list), (std::vector<int>{1}));
  EXPECT_FALSE(list.Contains(a.get()));
  EXPECT_TRUE(list.Contains(b.get()));
}

TEST(ObjectList, RemovedElementIsReleasedAfterTheWalk) {
  List list;
  auto a = std::make_shared<Item>(0);
  std::weak_ptr<Item> watch = a;
  // Moved in, so the list is the only owner and the weak pointer shows when the last reference
  // goes.
  list.Add(std::move(a));
  list.ForEach([&](Item& it) {
    list.Remove(&it);
    // The walk keeps the visited element alive until its call returns.
    EXPECT_EQ(it.id, 0);
  });
  EXPECT_TRUE(watch.expired());
}

TEST(ObjectList, ManyRemovalsDuringOneWalk) {
  List list;
  for (int i = 0; i < 5000; ++i) list.Add(std::make_shared<Item>(i));
  int visited = 0;
  list.ForEach([&](Item& it) {
    ++visited;
    // Removes 0, 2, 4 and so on, each during its own visit. If the rest moved up at once, the odd
    // element behind each would be skipped and the count would fall short of 5000.
    if (it.id % 2 == 0) list.Remove(&it);
  });
  EXPECT_EQ(visited, 5000);
  EXPECT_EQ(list.Size(), 2500u);
  EXPECT_EQ(Items(list).front()->id, 1);
}

}  // namespace

// Collection helpers: null-safe walks and look-ups, the dealing shuffle, truncation, and type narrowing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "data/UtilsCollections.h"
#include "data/UtilsObjectTransform.h"
#include "engine/random/Random.h"

namespace {

TEST(UtilsCollectionsTest, ShuffleKeepsEveryElementAndReturnsTheSameContainer) {
    // A fixed seed makes the shuffles the same on each run, so a failure can be repeated.
    engine::Random::Seed(11);
    std::vector<int> empty;
    // Comparing addresses shows that the shuffle works in place and returns a reference to its
    // argument, not a copy.
    EXPECT_EQ(&UtilsCollections::getRandomFromArray(empty), &empty);
    EXPECT_TRUE(empty.empty());

    std::vector<int> one = {5};
    EXPECT_EQ(&UtilsCollections::getRandomFromArray(one), &one);
    EXPECT_EQ(one, std::vector<int>{5});

    // Twenty cards, ten pairs, as a 4 x 5 board deals them.
    std::vector<int> cards;
    for (int i = 1; i <= 10; ++i) cards.insert(cards.end(), {i, i});
    bool moved = false;
    // Each round shuffles the order left by the previous one. A fair shuffle may leave the cards
    // as they were, so it is enough that one of the twenty rounds changes something.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> before = cards;
        UtilsCollections::getRandomFromArray(cards);
        moved = moved || before != cards;
        std::vector<int> sorted = cards;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected;
        for (int i = 1; i <= 10; ++i) expected.insert(expected.end(), {i, i});
        // Comparing sorted copies catches a lost card as well as a doubled one. For example, three
        // 4s and a single 5 would still be twenty cards but would not match.
        ASSERT_EQ(sorted, expected);
    }
    EXPECT_TRUE(moved);

    std::array<std::string, 3> fixed = {"a", "b", "c"};
    UtilsCollections::getRandomFromArray(fixed);
    std::sort(fixed.begin(), fixed.end());
    EXPECT_EQ(fixed, (std::array<std::string, 3>{"a", "b", "c"}));
}

// Every order equally likely. Drawing the partner from the whole range gives the 24 orders of four items
// between about 0.75 and 1.42 times their share; 48,000 fair shuffles stay within a few percent of it.
TEST(UtilsCollectionsTest, ShuffleGivesEveryOrderEquallyOften) {
    engine::Random::Seed(3);
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 48000;
    for (int i = 0; i < kRuns; ++i) {
        // The vector is made anew for each run, so each shuffle starts from the same order.
        // Carrying the result over would mix the orders further and could hide a bias.
        std::vector<int> v = {0, 1, 2, 3};
        ++seen[UtilsCollections::getRandomFromArray(v)];
    }
    // Four distinct items have 4! = 24 orders, and all of them must turn up before their counts
    // are compared.
    ASSERT_EQ(seen.size(), 24u);
    const double fair = kRuns / 24.0;
    // The fair share is 48000 / 24 = 2000, so a count may lie between 1840 and 2160. The biased
    // draw described above would reach about 1500 and 2840, well outside that band.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, fair, fair * 0.08);
}

// The shared_ptr form never hands back null: an absent list becomes a new empty one, while a
// present list is shuffled in place and the same pointer returned.
TEST(UtilsCollectionsTest, AbsentContainersGiveNewEmptyOnes) {
    std::shared_ptr<std::vector<int>> none;
    auto fresh = UtilsCollections::getRandomFromArray(none);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->empty());
    auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 4, 5});
    auto same = UtilsCollections::getRandomFromArray(list);
    EXPECT_EQ(same, list);
    std::vector<int> sorted = *same;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));

    // A bare nullptr has no container type to deduce the template arguments from, so the cast
    // supplies it.
    EXPECT_TRUE(UtilsCollections::DicToList(static_cast<const std::map<int, std::string>*>(nullptr)).empty());
    const std::map<int, std::string> names = {{2, "b"}, {1, "a"}};
    // The values follow the map's key order, not the order in which the entries were written: key
    // 1 gives "a" before key 2 gives "b".
    EXPECT_EQ(UtilsCollections::DicToList(&names), (std::vector<std::string>{"a", "b"}));
}

// Valid indexes run from 0 to size - 1, so 3 is already outside a vector of three. The empty value
// is 0, null, an empty string or an all-zero colour, depending on the element type. A caller can't
// tell a stored 0 from a missing element.
TEST(UtilsCollectionsTest, IndexAndKeyLookupsGiveTheEmptyValueOutsideTheContainer) {
    const std::vector<int> v = {4, 5, 6};
    EXPECT_EQ(UtilsCollections::GetByIndex(v, 0), 4);
    EXPECT_EQ(UtilsCollections::GetByIndex(v, 2), 6);
    EXPECT_EQ(UtilsCollections::GetByIndex(v, -1), 0);
    EXPECT_EQ(UtilsCollections::GetByIndex(v, 3), 0);
    EXPECT_EQ(UtilsCollections::GetByIndex(static_cast<const std::vector<int>*>(nullptr), 0), 0);

    int a = 1;
    const std::vector<int*> ptrs = {&a};
    EXPECT_EQ(UtilsCollections::GetByIndex(ptrs, 1), nullptr);
    const std::vector<engine::Color> colors = {engine::Color(1, 0, 0, 1)};
    EXPECT_EQ(UtilsCollections::GetByIndex(colors, 5), engine::Color(0, 0, 0, 0));

    const std::map<int, std::string> names = {{1, "one"}};
    EXPECT_EQ(UtilsCollections::GetByKey(names, 1), "one");
    EXPECT_EQ(UtilsCollections::GetByKey(names, 2), "");
    EXPECT_EQ(UtilsCollections::GetByKey(static_cast<const std::map<int, std::string>*>(nullptr), 1), "");
    const std::unordered_map<const int*, int> byPtr = {{&a, 9}};
    EXPECT_EQ(UtilsCollections::GetByKey(byPtr, &a), 9);
    EXPECT_EQ(UtilsCollections::GetByKey(byPtr, static_cast<const int*>(nullptr)), 0);
}

TEST(UtilsCollectionsTest, WalksSkipAbsentContainersAndCallbacks) {
    std::vector<std::string> v = {"a", "b", "c"};
    std::string seen;
    UtilsCollections::ListDoSomething(v, [&](const std::string& e, int i) { seen += e + std::to_string(i); });
    EXPECT_EQ(seen, "a0b1c2");

    // The count is read once: elements added during the walk are not visited.
    int calls = 0;
    // The vector starts with three elements and grows by one on each call, so it ends with six
    // while the callback ran three times. The limit of 10 keeps the test finite even if the walk
    // read the size again each time. As push_back may move the elements, the walk must not hold a
    // reference from one call to the next.
    UtilsCollections::ListDoSomething(v, [&](std::string&, int) {
        ++calls;
        if (v.size() < 10) v.push_back("x");
    });
    EXPECT_EQ(calls, 3);

    std::function<void(std::string&, int)> none;
    // Calling an empty std::function throws std::bad_function_call, so the walk has to test the
    // callback before using it.
    UtilsCollections::ListDoSomething(v, none);  // nothing to call
    UtilsCollections::ListDoSomething(static_cast<std::vector<std::string>*>(nullptr),
                                      [&](std::string&, int) { ++calls; });
    EXPECT_EQ(calls, 3);

    std::map<int, int> m = {{2, 20}, {1, 10}};
    std::vector<int> keys;
    // Packing the key and value into one number checks the pairing and the order together: key 1
    // with 10 gives 110, then key 2 with 20 gives 220.
    UtilsCollections::DicDoSomething(m, [&](int k, int val) { keys.push_back(k * 100 + val); });
    EXPECT_EQ(keys, (std::vector<int>{110, 220}));
    EXPECT_EQ(UtilsCollections::DicToList(m), (std::vector<int>{10, 20}));
}

// GetSortIntArray(n) builds the numbers 0 to n - 1 and sorts nothing. InciseArray copies the first
// n elements, with n held between 0 and the size. Its result is a vector even for a std::array, as
// the length is known only at run time.
TEST(UtilsCollectionsTest, SortArrayAndIncise) {
    EXPECT_EQ(UtilsCollections::GetSortIntArray(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(UtilsCollections::GetSortIntArray(0).empty());
    EXPECT_TRUE(UtilsCollections::GetSortIntArray(-1).empty());

    const std::vector<int> v = {1, 2, 3};
    EXPECT_EQ(UtilsCollections::InciseArray(v, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(UtilsCollections::InciseArray(v, 10), v);
    EXPECT_TRUE(UtilsCollections::InciseArray(v, 0).empty());
    EXPECT_TRUE(UtilsCollections::InciseArray(v, -3).empty());
    EXPECT_TRUE(UtilsCollections::InciseArray(static_cast<const std::vector<int>*>(nullptr), 2).empty());
    const std::array<int, 3> fixed = {7, 8, 9};
    EXPECT_EQ(UtilsCollections::InciseArray(fixed, 1), std::vector<int>{7});
}

// The virtual destructor makes the class polymorphic, so the real type of an object can be found
// through an Animal pointer.
struct Animal {
    virtual ~Animal() = default;
};
struct Cat : Animal {
    int lives = 9;
};
struct Dog : Animal {};

TEST(UtilsObjectTransformTest, NarrowsOnlyToTheRightType) {
    Cat cat;
    Animal* asAnimal = &cat;
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Cat>(asAnimal), &cat);
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Animal>(&cat), &cat);
    // Cat and Dog share a base but are not related to each other, so asking a Cat for its Dog part
    // gives null instead of a wrongly typed pointer.
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Dog>(asAnimal), nullptr);
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Cat>(static_cast<Animal*>(nullptr)), nullptr);

    std::shared_ptr<Animal> shared = std::make_shared<Cat>();
    std::shared_ptr<Cat> narrowed = UtilsObjectTransform::TransformObj<Cat>(shared);
    ASSERT_TRUE(narrowed);
    EXPECT_EQ(narrowed->lives, 9);
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Dog>(shared), nullptr);

    // An empty box and a box of another type both give null; neither lets a std::bad_any_cast
    // reach the caller.
    std::any none;
    std::any holdsCat = std::make_shared<Cat>();
    std::any holdsInt = 3;
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Cat>(none), nullptr);
    EXPECT_NE(UtilsObjectTransform::TransformObj<Cat>(holdsCat), nullptr);
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Cat>(holdsInt), nullptr);
}

// What a list view hands its items (a boxed record) narrows to a base of the record's class as well.
TEST(UtilsObjectTransformTest, BoxedRecordsNarrowToTheirBases) {
    auto cat = std::make_shared<Cat>();
    Cat plain;
    // The expected pointer is the address of the one shared Cat, whether the box was given its
    // shared_ptr or a raw pointer. The local cat keeps that object alive while the boxes are
    // checked. A boxed null shared_ptr must read as null.
    struct Case {
        std::any box;
        const Animal* expected;
    } cases[] = {{UtilsObjectTransform::Box(cat), cat.get()},
                 {UtilsObjectTransform::Box(cat.get()), cat.get()},
                 {UtilsObjectTransform::Box(std::shared_ptr<Cat>()), nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(UtilsObjectTransform::TransformObj<Animal>(c.box), c.expected);
        EXPECT_EQ(UtilsObjectTransform::TransformObj<const Animal>(c.box), c.expected);
        EXPECT_EQ(UtilsObjectTransform::TransformObj<Dog>(c.box), nullptr);
    }
    std::any byValue = UtilsObjectTransform::Box(plain);
    Animal* inBox = UtilsObjectTransform::TransformObj<Animal>(byValue);
    ASSERT_NE(inBox, nullptr);
    // The static_cast is valid because the boxed object is a Cat. Reading lives through it shows
    // that the pointer leads to a complete Cat and not to a sliced Animal.
    EXPECT_EQ(static_cast<Cat*>(inBox)->lives, 9);
    EXPECT_EQ(UtilsObjectTransform::TransformObj<Animal>(UtilsObjectTransform::Box(3)), nullptr);
}

}  // namespace

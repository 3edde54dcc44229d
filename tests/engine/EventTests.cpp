/*
 * Checks how Event keeps its handlers and what a raise calls when the list changes under it.
 * Listener methods write their tag and the raised value to a shared journal, so the order of calls
 * can be compared as a whole. Some of those methods edit the event from inside a raise; the edits
 * show only in the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

using namespace orbit;

namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string tag;
    // Needed only by the handlers that edit the list during a raise; other is the listener they
    // add or remove.
    Event<int>* event = nullptr;
    Listener* other = nullptr;
    void OnValue(int v) { journal->push_back(tag + std::to_string(v)); }
    void OnValueThenLeave(int v) {
        OnValue(v);
        event->Remove(this, &Listener::OnValueThenLeave);
    }
    void OnValueThenRemoveOther(int v) {
        OnValue(v);
        event->Remove(other, &Listener::OnValue);
    }
    void OnValueThenAddOther(int v) {
        OnValue(v);
        event->Add(other, &Listener::OnValue);
    }
};

TEST(Event, RaisesInSubscriptionOrder) {
    std::vector<std::string> journal;
    Event<int> e;
    Listener a{&journal, "a"}, b{&journal, "b"};
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b1", "a1"}));
}

TEST(Event, RemovingTakesTheLastMatchingEntry) {
    std::vector<std::string> journal;
    Event<int> e;
    Listener a{&journal, "a"}, b{&journal, "b"};
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Remove(&a, &Listener::OnValue);
    e.Invoke(1);
    // The list a, b, a loses its last a. Removing the first one would give b1, a1 instead.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, RemovingAnUnknownHandlerIsHarmless) {
    std::vector<std::string> journal;
    Event<int> e;
    Listener a{&journal, "a"};
    e.Remove(&a, &Listener::OnValue);
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke(3);
    EXPECT_TRUE(journal.empty());
}

TEST(Event, HandlersThatChangeTheListDuringARaiseSeeASnapshot) {
    std::vector<std::string> journal;
    Event<int> e;
    Listener leaver{&journal, "l", &e}, remover{&journal, "r", &e}, victim{&journal, "v"},
        adder{&journal, "a", &e};
    Listener newcomer{&journal, "n"};
    remover.other = &victim;
    adder.other = &newcomer;
    e.Add(&leaver, &Listener::OnValueThenLeave);
    e.Add(&remover, &Listener::OnValueThenRemoveOther);
    e.Add(&victim, &Listener::OnValue);
    e.Add(&adder, &Listener::OnValueThenAddOther);
    e.Invoke(1); // victim was removed mid-raise but is in the snapshot; newcomer is not
    EXPECT_EQ(journal, (std::vector<std::string>{"l1", "r1", "v1", "a1"}));
    journal.clear();
    e.Invoke(2);
    // The second raise sees the edited list, with leaver and victim gone and newcomer at the end.
    // The adder subscribes newcomer once more here, but that entry is not in this raise's
    // snapshot, so n2 appears once.
    EXPECT_EQ(journal, (std::vector<std::string>{"r2", "a2", "n2"}));
}

TEST(Event, NestedRaisesKeepTheirOwnSnapshots) {
    std::vector<int> seen;
    Event<int> e;
    e.AddListener([&](int v) {
        seen.push_back(v);
        if (v > 0) e.Invoke(v - 1);
    });
    e.AddListener([&](int v) { seen.push_back(100 + v); });
    e.Invoke(2);
    // The first listener goes down through 2, 1 and 0 before the second one is reached; the
    // innermost raise then finishes first, giving 100, 101, 102.
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 100, 101, 102}));
}

TEST(Event, CallableListenersAreRemovedById) {
    int calls = 0;
    Event<> e;
    // A lambda cannot be compared with another, so the returned id is the handle for removing it.
    ListenerId id = e.AddListener([&] { ++calls; });
    e.AddListener([&] { calls += 10; });
    e.RemoveListener(id);
    e.Invoke();
    // Ten shows that only the second listener ran; both together would give 11.
    EXPECT_EQ(calls, 10);
    e.RemoveAllListeners();
    EXPECT_FALSE(e.HasSubscribers());
}

} // namespace

/*
 * Drives reactive streams by hand and compares what their handlers gathered. Values are pushed
 * into subjects or a reactive property, pass through operators such as Where, Take and Merge, and
 * land in local variables that the handlers capture by reference. Delivery is synchronous: results
 * are read right after a push, with no frame run between. HasObservers is checked after several
 * endings, because a chain that has ended must also let go of its source.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reactive/Reactive.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

class SubjectTest : public EngineTest {};

TEST_F(SubjectTest, ASubjectPassesValuesToEverySubscriberUntilDisposed) {
    Subject<int> s;
    std::vector<int> a, b;
    Disposable first = s.Subscribe([&](int v) { a.push_back(v); });
    // The returned handle is dropped, yet b still receives 2 below: losing a Disposable does not
    // end its subscription.
    s.Subscribe([&](int v) { b.push_back(v); });
    s.OnNext(1);
    first.Dispose();
    s.OnNext(2);
    EXPECT_EQ(a, std::vector<int>{1});
    EXPECT_EQ(b, (std::vector<int>{1, 2}));
    EXPECT_TRUE(first.IsDisposed());
    EXPECT_TRUE(s.HasObservers());
}

TEST_F(SubjectTest, AfterTheEndNothingPassesAndLateSubscribersGetTheEnd) {
    Subject<int> s;
    int values = 0, ends = 0;
    s.Subscribe([&](int) { ++values; }, [&] { ++ends; });
    s.OnCompleted();
    s.OnNext(1);
    s.OnCompleted();
    // A subscriber that comes after the end gets the completion at once, which brings ends to 2.
    // The repeated OnCompleted above added nothing.
    s.Subscribe([&](int) { ++values; }, [&] { ++ends; });
    EXPECT_EQ(values, 0);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(s.HasObservers());
}

TEST_F(SubjectTest, ErrorsReachTheErrorHandlerOrAreLogged) {
    Subject<int> s;
    std::string message;
    s.Subscribe([](int) {},
                [&](std::exception_ptr e) {
                    try {
                        // An exception_ptr gives no direct access to its exception, so it is
                        // rethrown to read the text.
                        std::rethrow_exception(e);
                    } catch (const std::exception& x) {
                        message = x.what();
                    }
                },
                [] {});
    LogCapture capture;
    // This subscriber passes no error handler, so its share of the error goes to the log. The
    // capture must exist before OnError is called.
    s.Subscribe([](int) {});
    s.OnError(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(message, "boom");
    EXPECT_TRUE(capture.Has(LogLevel::Error, "boom"));
}

TEST_F(SubjectTest, OperatorsShapeTheValues) {
    Subject<int> s;
    std::vector<std::string> out;
    bool completed = false;
    s.AsObservable()
        .Where([](int v) { return v % 2 == 1; })
        .Skip(1)
        .DistinctUntilChanged()
        .Select([](int v) { return std::to_string(v * 10); })
        .Take(3)
        .Subscribe([&](const std::string& v) { out.push_back(v); }, [&] { completed = true; });
    // The odd values are 1, 3, 3, 5, 7 and 9. Skip drops the 1, the second 3 is a repeat, and Take
    // completes the stream at 70, so 9 never arrives. The subject itself is never completed.
    for (int v : {1, 2, 3, 3, 5, 6, 7, 9}) s.OnNext(v);
    EXPECT_EQ(out, (std::vector<std::string>{"30", "50", "70"}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.HasObservers());  // Take let go of the subject
}

TEST_F(SubjectTest, FirstTakesOneValueAndErrsOnAnEmptyStream) {
    Subject<int> s;
    std::vector<int> got;
    s.AsObservable().First([](int v) { return v > 1; }).Subscribe([&](int v) { got.push_back(v); });
    s.OnNext(1);
    s.OnNext(2);
    s.OnNext(3);
    EXPECT_EQ(got, std::vector<int>{2});
    bool erred = false;
    // Empty completes without a value, and First turns that into an error.
    Streams::Empty<int>().First().Subscribe([](int) {}, [&](std::exception_ptr) { erred = true; }, [] {});
    EXPECT_TRUE(erred);
}

TEST_F(SubjectTest, TakeWhileAndTakeUntilEndTheStream) {
    Subject<int> values;
    Subject<Unit> stop;
    std::vector<int> whileSmall, untilStop;
    values.AsObservable().TakeWhile([](int v) { return v < 3; }).Subscribe([&](int v) { whileSmall.push_back(v); });
    values.AsObservable().TakeUntil(stop.AsObservable()).Subscribe([&](int v) { untilStop.push_back(v); });
    values.OnNext(1);
    // The 3 ends TakeWhile and is not passed on. The later 2 would satisfy the condition but finds
    // the stream closed.
    values.OnNext(3);
    stop.OnNext(Unit{});
    values.OnNext(2);
    EXPECT_EQ(whileSmall, std::vector<int>{1});
    EXPECT_EQ(untilStop, (std::vector<int>{1, 3}));
    EXPECT_FALSE(values.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

TEST_F(SubjectTest, AReactivePropertyGivesItsValueOnSubscribeThenChangesOnly) {
    ReactiveProperty<int> hp(10);
    std::vector<int> seen;
    hp.Subscribe([&](int v) { seen.push_back(v); });
    // Equal to the current value, so nobody is told; only the forced call below repeats a 7.
    hp.SetValue(10);
    hp.SetValue(7);
    hp.SetValueAndForceNotify(7);
    EXPECT_EQ(seen, (std::vector<int>{10, 7, 7}));
    int once = 0;
    // The current 7 arrives during Subscribe and already uses up the Take.
    hp.AsObservable().Take(1).Subscribe([&](int v) { once = v; });
    EXPECT_EQ(once, 7);
    hp.SetValue(1);
    EXPECT_EQ(hp.Value(), 1);
}

TEST_F(SubjectTest, DisposingFromInsideAHandlerStopsAtOnce) {
    Subject<int> s;
    Disposable d;
    std::vector<int> got;
    // The handler reads d through a reference, and d is assigned only once Subscribe returns. That
    // works because a subject sends nothing on subscribing; a source that did would find d still
    // empty.
    d = s.Subscribe([&](int v) {
        got.push_back(v);
        d.Dispose();
    });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(got, std::vector<int>{1});
}

TEST_F(SubjectTest, MergeEndsWhenBothHaveEnded) {
    Subject<int> a, b;
    std::vector<int> got;
    bool completed = false;
    a.AsObservable().Merge(b.AsObservable()).Subscribe([&](int v) { got.push_back(v); }, [&] { completed = true; });
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    EXPECT_FALSE(completed);
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(completed);
}

TEST_F(SubjectTest, ACompositeDisposesItsMembersAndLaterAdditionsAtOnce) {
    CompositeDisposable set;
    int disposed = 0;
    Disposable([&] { ++disposed; }).AddTo(set);
    set.Add(Disposable([&] { ++disposed; }));
    EXPECT_EQ(set.Count(), 2);
    Disposable whole = set.AsDisposable();
    whole.Dispose();
    whole.Dispose();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(set.IsDisposed());
    // The set is already disposed, so the newcomer is disposed on being added and not kept, which
    // leaves the count at 0.
    set.Add(Disposable([&] { ++disposed; }));
    EXPECT_EQ(disposed, 3);
    EXPECT_EQ(set.Count(), 0);
}

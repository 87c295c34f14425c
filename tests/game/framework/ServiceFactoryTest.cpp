/*
 * Checks how the service container answers a request, depending on whether the type was registered
 * as a singleton, as a transient or with a ready instance. Services come in two sorts: plain
 * classes, and engine components that live on a scene object, which is why an engine is built
 * before the container is used. Resolve hands out raw pointers, and ResolveTransient hands out
 * shared ownership. Reset then decides which singletons outlive a change of scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/MessageRouter.h"
#include "game/framework/ServiceFactory.h"

namespace {

using Velmora::MessageRouter;
using Velmora::ServiceFactory;

// A container of its own per test (the process one is shared).
struct Factory : ServiceFactory {};

struct IClock {
  virtual ~IClock() = default;
  virtual int Now() = 0;
};
struct FixedClock : IClock {
  int Now() override { return 42; }
};
// Being an engine component, it needs a scene object to live on, so the container makes one for
// it.
struct Pinger : engine::Behaviour {};

TEST(ServiceFactoryTest, ResolveFollowsTheRegistrationKind) {
  engine::Engine e;
  Factory f;
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_EQ(f.Resolve<IClock>(), nullptr) << "unregistered";

  f.RegisterSingleton<IClock, FixedClock>();
  EXPECT_FALSE(f.IsEmpty());
  // Passing true asks without creating. The same call returns the clock once a plain Resolve has
  // built it.
  EXPECT_EQ(f.Resolve<IClock>(true), nullptr) << "only existing: nothing made yet";
  IClock* clock = f.Resolve<IClock>();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->Now(), 42);
  EXPECT_EQ(f.Resolve<IClock>(true), clock);
  EXPECT_EQ(f.Resolve<IClock>(), clock);

  Factory t;
  t.RegisterTransient<IClock, FixedClock>();
  t.RegisterSingleton<IClock, FixedClock>();
  EXPECT_EQ(t.Resolve<IClock>(), t.Resolve<IClock>()) << "single instance wins when both are registered";
}

// Transients are new on every request and the container keeps none of them.
TEST(ServiceFactoryTest, TransientsAreNewEachTimeAndNotKept) {
  engine::Engine e;
  Factory f;
  f.RegisterTransient<IClock, FixedClock>();
  f.RegisterTransient<Pinger, Pinger>();
  std::shared_ptr<IClock> a = f.ResolveTransient<IClock>();
  std::shared_ptr<IClock> b = f.ResolveTransient<IClock>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // A reference kept in the container would make this 2.
  EXPECT_EQ(a.use_count(), 1) << "the caller is the only owner";
  // A weak pointer does not add to the count, so the reset below destroys the clock and this one
  // expires.
  std::weak_ptr<IClock> gone = a;
  a.reset();
  EXPECT_TRUE(gone.expired());

  // A component transient belongs to its own object: destroying it leaves nothing behind.
  Pinger* p = f.Resolve<Pinger>();
  Pinger* q = f.Resolve<Pinger>();
  ASSERT_TRUE(p && q);
  EXPECT_NE(p, q);
  e.DestroyImmediate(&p->GetSceneObject());
  EXPECT_NE(f.Resolve<Pinger>(), nullptr);

  // A plain transient has no owner behind a raw pointer: refused, with one line per type.
  engine::LogCapture log;
  EXPECT_EQ(f.Resolve<IClock>(), nullptr);
  EXPECT_EQ(f.Resolve<IClock>(), nullptr);
  EXPECT_EQ(log.Count("ResolveTransient"), 1u);
}

TEST(ServiceFactoryTest, AComponentServiceGetsItsOwnObject) {
  engine::Engine e;
  Factory f;
  f.RegisterSingleton<Pinger>();
  Pinger* p = f.Resolve<Pinger>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetSceneObject().Name(), "Pinger (singleton)");
  // Resolve gives nullptr afterwards and does not build a replacement, so a caller has to check
  // the result even for a registered singleton.
  e.DestroyImmediate(&p->GetSceneObject());
  EXPECT_EQ(f.Resolve<Pinger>(), nullptr) << "a destroyed component reads as nothing";
}

TEST(ServiceFactoryTest, ResetKeepsOnlyMultiSceneSingletons) {
  engine::Engine e;
  Factory f;
  f.RegisterSingleton<IClock, FixedClock>();
  f.RegisterSingleton<MessageRouter>();
  f.RegisterTransient<IClock, FixedClock>();
  // The clock now exists while the router is still just a registration, so Reset finds no living
  // multi-scene singleton to carry over.
  f.Resolve<IClock>();
  f.Reset();
  EXPECT_TRUE(f.IsEmpty()) << "the router was never created, so nothing survives";

  // Reset dropped the registrations along with the instances, so both types are registered again.
  // This time the router is created before the next Reset.
  f.RegisterSingleton<MessageRouter>();
  f.RegisterSingleton<IClock, FixedClock>();
  MessageRouter* router = f.Resolve<MessageRouter>();
  f.Resolve<IClock>();
  f.Reset();
  EXPECT_FALSE(f.IsEmpty()) << "the router is registered again";
  EXPECT_EQ(f.Resolve<MessageRouter>(), router);
  // A plain Resolve would build a clock if its registration were left, so nullptr shows that the
  // registration went too.
  EXPECT_EQ(f.Resolve<IClock>(), nullptr);
}

TEST(ServiceFactoryTest, GivenInstancesResolveAsThemselves) {
  engine::Engine e;
  Factory f;
  auto given = std::make_shared<FixedClock>();
  f.RegisterSingleton<FixedClock>(given);
  // The instance was handed in ready made, so it is found even when creating is not allowed.
  EXPECT_EQ(f.Resolve<FixedClock>(true), given.get());
}

}  // namespace

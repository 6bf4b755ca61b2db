// Wreck pieces: they settle, sink and go.
#include "game/cars/CarSkeleton.h"
#include "tests/game/cars/CarWorld.h"

#include <gtest/gtest.h>

using namespace CarTest;

namespace {

// Follows one bare wreck piece from the start of its removal until it is gone. MakePiece builds
// the piece and starts the removal, and the tests step the world and watch it. The entity
// reference turns empty once the piece is destroyed; the two raw pointers must not be used after
// that.
struct Piece {
    Engine::Ref<Engine::Entity> entity;
    Game::CarSkeleton* skeleton;
    Engine::RigidBody* body;
};

Piece MakePiece(CarWorld& w, const Engine::Vec3& velocity) {
    auto& e = w.scene.CreateEntity("Piece");
    e.GetTransform().SetPosition({0, 5, 0});
    auto& rb = e.AddComponent<Engine::RigidBody>();
    // Without gravity or sleep the piece keeps the velocity it was given, so that alone decides
    // whether it counts as resting.
    rb.SetUseGravity(false);
    rb.SetCanSleep(false);
    e.AddComponent<Engine::BoxCollider>();
    rb.SetVelocity(velocity);
    auto& sk = e.AddComponent<Game::CarSkeleton>();
    sk.DestroyDelayed();
    return {Engine::Ref<Engine::Entity>(&e), &sk, &rb};
}

TEST(CarSkeleton, APieceAtRestSinksOnceTheFirstSecondIsOver) {
    CarWorld w(false);
    Piece p = MakePiece(w, {0, 0, 0});
    w.Run(0.95f);
    EXPECT_FALSE(p.skeleton->IsSinking());
    w.Run(0.1f);
    EXPECT_TRUE(p.skeleton->IsSinking());
    EXPECT_TRUE(p.body->IsKinematic());
    // The piece still exists at 4.85 s and is gone by 5.15 s, which puts its sinking at about 4 s.
    w.Run(3.8f);
    ASSERT_TRUE(p.entity);
    EXPECT_GT(p.entity->GetTransform().Position().y, -5);
    w.Run(0.3f);
    EXPECT_FALSE(p.entity);
}

TEST(CarSkeleton, AMovingPieceSinksAnywayAfterEightSeconds) {
    CarWorld w(false);
    Piece p = MakePiece(w, {1, 0, 0});
    w.Run(7.9f);
    EXPECT_FALSE(p.skeleton->IsSinking());
    w.Run(0.2f);
    EXPECT_TRUE(p.skeleton->IsSinking());
}

TEST(CarSkeleton, APieceDestroyedEarlyStopsItsRemoval) {
    CarWorld w(false);
    Piece p = MakePiece(w, {0, 0, 0});
    w.Run(1.5f);
    w.scene.Destroy(*p.entity);
    // Runs to 6.5 s, past the time the removal would have finished by itself.
    w.Run(5);
    EXPECT_FALSE(p.entity);
}

}  // namespace

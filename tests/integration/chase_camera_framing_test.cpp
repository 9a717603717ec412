// The chase camera seen as a player sees it, over whole races of shipped levels with
// the autopilot at the stick: at every speed, boosted or not, on the ground and in the
// air, the player's car stays clearly framed in the lower part of the portrait screen,
// neither filling it nor shrinking to a speck, and every stunt piece comes into view
// well before the car reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/spline.h"
#include "engine/physics/components/collider.h"
#include "engine/render/components/camera.h"
#include "game/world/booster.h"
#include "game/world/concrete_block.h"
#include "game/world/finish_effects.h"
#include "game/world/hammer.h"
#include "game/world/mill.h"
#include "game/world/player_cam.h"
#include "game/world/spikes.h"
#include "game/world/springboard.h"
#include "game/world/trampoline.h"
#include "support/level_race.h"

namespace {

constexpr float ScreenWidth = 540.0f;
constexpr float ScreenHeight = 960.0f;

// The car's body box in the world: the largest switched-on box collider of its model.
std::vector<glm::vec3> BodyCorners(Car& car) {
    const engine::BoxCollider* body = nullptr;
    float volume = 0.0f;
    for (engine::BoxCollider* box : car.gameObject().GetComponentsInChildren<engine::BoxCollider>())
        if (box->enabled() && box->size.x * box->size.y * box->size.z > volume) {
            body = box;
            volume = box->size.x * box->size.y * box->size.z;
        }
    std::vector<glm::vec3> corners;
    if (!body) return corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        corners.push_back(body->transform().TransformPoint(body->center + sign * body->size));
    }
    return corners;
}

struct Piece {
    std::string kind;
    glm::vec3 position;
    float seenFrom = 0.0f;  // the farthest distance ahead at which it was on the screen
    bool missed = false;    // out of view somewhere inside the distances it must show in
};

// Where a piece begins, a metre above the road: a curved booster's object sits at the
// level's origin and its strip begins at the curve's first point.
glm::vec3 PieceStart(const Component& piece) {
    if (const auto* spline = piece.gameObject().GetComponent<engine::Spline>();
        spline && !spline->points.empty())
        return spline->transform().TransformPoint(spline->points.front()) + glm::vec3(0, 1, 0);
    return piece.transform().position() + glm::vec3(0, 1, 0);
}

template <typename T>
void AddPieces(engine::Engine& e, const char* kind, std::vector<Piece>& pieces) {
    for (T* piece : e.FindObjectsOfType<T>()) pieces.push_back({kind, PieceStart(*piece)});
}

struct Framing {
    float smallest = 1.0f, largest = 0.0f;  // the car's height over the screen's
    float highest = 1.0f, lowest = 0.0f;    // the car's top and bottom, from the top (0..1)
    float widest = 0.0f;                    // the car's width over the screen's
    int outside = 0;                        // frames with part of the car off the screen
    int frames = 0;
    float fastest = 0.0f;  // km/h
    std::vector<Piece> pieces;
};

// Distances ahead (metres) over which a coming piece must be on the screen: from about
// two seconds off at a boosted 150 km/h until the car is almost there.
constexpr float SeeFrom = 80.0f;
constexpr float SeeUntil = 25.0f;

// `modelLevel` 1 gives the rig the widest view, that of a fully upgraded model.
Framing WatchRace(int level, float modelLevel) {
    Framing f;
    bool looking = false;
    double skipUntil = -1.0;
    Car* car = nullptr;
    test_support::RaceLevel(level, 1, [&](engine::Engine& e) {
        PlayerCarControl* driver = PlayerCarControl::Instance();
        engine::Camera* camera = engine::Camera::main();
        if (!driver || !camera) return;
        if (!looking) {
            looking = true;
            car = driver->GetCar();
            // Put back on the track: the screen is faded out until the rig has snapped.
            car->OnDropInWorldBounds.Add([&] { skipUntil = 1e9; });
            car->OnResetOnTrack.Add([&](Navigation::Point*) { skipUntil = e.time().time + 1.0; });
            auto rigs = e.FindObjectsOfType<PlayerCam>();
            if (!rigs.empty()) rigs.front()->SetFovScale(modelLevel);
            const float startZ = car->transform().position().z;
            std::vector<Piece> all;
            AddPieces<Booster>(e, "booster", all);
            AddPieces<Trampoline>(e, "trampoline", all);
            AddPieces<Hammer>(e, "hammer", all);
            AddPieces<Mill>(e, "mill", all);
            AddPieces<Spikes>(e, "spikes", all);
            AddPieces<Springboard>(e, "springboard", all);
            AddPieces<ConcreteBlock>(e, "blocks", all);
            AddPieces<FinishEffects>(e, "finish", all);
            // A piece in sight of the start line is seen from there.
            for (const Piece& piece : all)
                if (piece.position.z > startZ + SeeFrom) f.pieces.push_back(piece);
        }
        if (car->IsFinished() || e.time().time < skipUntil) return;
        ++f.frames;
        f.fastest = std::max(f.fastest, driver->Speed());
        float top = ScreenHeight, bottom = 0.0f, left = ScreenWidth, right = 0.0f;
        bool behind = false;
        for (const glm::vec3& corner : BodyCorners(*car)) {
            const glm::vec3 s = camera->WorldToScreenPoint(corner);
            top = std::min(top, ScreenHeight - s.y);
            bottom = std::max(bottom, ScreenHeight - s.y);
            left = std::min(left, s.x);
            right = std::max(right, s.x);
            behind = behind || s.z <= 0.0f;
        }
        if (behind || top < 0 || bottom > ScreenHeight || left < 0 || right > ScreenWidth)
            ++f.outside;
        const float height = (bottom - top) / ScreenHeight;
        f.smallest = std::min(f.smallest, height);
        f.largest = std::max(f.largest, height);
        f.highest = std::min(f.highest, top / ScreenHeight);
        f.lowest = std::max(f.lowest, bottom / ScreenHeight);
        f.widest = std::max(f.widest, (right - left) / ScreenWidth);

        const float carZ = car->transform().position().z;
        for (Piece& piece : f.pieces) {
            const float ahead = piece.position.z - carZ;
            if (ahead < SeeUntil || ahead > SeeFrom + 40.0f) continue;
            const glm::vec3 s = camera->WorldToScreenPoint(piece.position);
            // On the screen and above the car, not hidden behind it.
            const bool seen = s.z > 0 && s.x >= 0 && s.x <= ScreenWidth && s.y >= 0 &&
                              s.y <= ScreenHeight && ScreenHeight - s.y < top;
            if (seen) piece.seenFrom = std::max(piece.seenFrom, ahead);
            if (!seen && ahead <= SeeFrom) piece.missed = true;
        }
    });
    return f;
}

TEST(ChaseCameraFraming, TheCarIsFramedAndEveryPieceShowsWellAhead) {
    float fastest = 0.0f;
    for (int level = 0; level < 12; ++level) {
        // Every other race as a fully upgraded model sees it, with the widest view and
        // the longest lens approach.
        const float modelLevel = level % 2 ? 1.0f : 0.0f;
        const Framing f = WatchRace(level, modelLevel);
        const std::string race =
            "level " + std::to_string(level + 1) + (modelLevel > 0 ? ", top model" : "");
        std::printf(
            "%-22s fastest %3.0f km/h  car height %.2f..%.2f  width<=%.2f  top>=%.2f  "
            "bottom<=%.2f\n",
            race.c_str(), f.fastest, f.smallest, f.largest, f.widest, f.highest, f.lowest);
        ASSERT_GT(f.frames, 500) << race << ": the race was watched";
        EXPECT_GT(f.fastest, 120.0f) << race << ": boosted past the reference top speed";
        fastest = std::max(fastest, f.fastest);
        EXPECT_EQ(f.outside, 0) << race << ": frames with part of the car off the screen";
        EXPECT_GT(f.smallest, 0.09f) << race << ": the car never shrinks to a speck";
        EXPECT_LT(f.largest, 0.3f) << race << ": the car never fills the screen";
        EXPECT_LT(f.widest, 0.45f) << race;
        EXPECT_GT(f.highest, 0.35f) << race << ": the car keeps to the lower part of the screen";
        EXPECT_LT(f.lowest, 0.95f) << race << ": and clear of its bottom edge";
        ASSERT_FALSE(f.pieces.empty()) << race;
        for (const Piece& p : f.pieces) {
            EXPECT_GE(p.seenFrom, SeeFrom)
                << race << ": " << p.kind << " at z " << p.position.z << " comes into view late";
            EXPECT_FALSE(p.missed) << race << ": " << p.kind << " at z " << p.position.z
                                   << " drops out of view before the car is there";
        }
    }
    EXPECT_GT(fastest, 150.0f) << "some curved booster throws the car to half again the "
                                  "reference top speed";
}

}  // namespace

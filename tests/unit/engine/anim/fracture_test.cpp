// Fracture: a shattered object hides and hands its cells to fragments from the level's
// pool, which fly apart, come down on the ground under them and go back to the pool
// after their short life; a pool in full use gives its oldest fragment.
#include "engine/anim/fracture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "anim_world.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh_data.h"
#include "engine/core/transform.h"
#include "engine/physics/components/collider.h"
#include "engine/render/components/mesh_renderer.h"

namespace {

using engine::GameObject;

// A unit cube cell, registered in memory under `path`.
void RegisterCube(const std::string& path) {
    auto m = std::make_shared<engine::MeshData>();
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. So i = 5 gives
    // (0.25, -0.25, 0.25), and the sides are 0.5 long.
    for (int i = 0; i < 8; ++i) {
        m->positions.push_back(
            {(i & 1) ? 0.25f : -0.25f, (i & 2) ? 0.25f : -0.25f, (i & 4) ? 0.25f : -0.25f});
        m->normals.push_back({0, 1, 0});
        m->uvs.push_back({0.5f, 0.5f});
    }
    // Four triangles that cover just the two faces across z: corners 0 to 3 at z = -0.25 and 4 to
    // 7 at z = 0.25.
    m->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
    m->boundsMin = glm::vec3(-0.25f);
    m->boundsMax = glm::vec3(0.25f);
    engine::RegisterMesh(path, m);
}

// The numbers belong together: a block has 4 cells and the pool 6 fragments, so one block leaves 2
// free and a second one has to take 2 back. Changing either number changes what the full-pool test
// expects.
class FractureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) RegisterCube("Generated/Test Cell " + std::to_string(i));
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0, the height the
        // landing check relies on.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
        GameObject* p = GameObject::Create("Fragments");
        // Kept inactive until count is set, so the pool does not start with another size.
        p->SetActive(false);
        pool = p->AddComponent<engine::FragmentPool>();
        pool->count = 6;
        p->SetActive(true);
    }
    // Makes a block centred on `at` whose four cells lie in a flat 2 x 2 square: i = 1 sits at
    // (0.25, 0, -0.25) from the centre. The cell paths must be those registered in SetUp.
    GameObject* Block(const glm::vec3& at) {
        GameObject* o = GameObject::Create("Block");
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->AddComponent<engine::MeshRenderer>();
        auto* cells = o->AddComponent<engine::FractureCells>();
        for (int i = 0; i < 4; ++i) {
            cells->cells.push_back("Generated/Test Cell " + std::to_string(i));
            cells->cellOffsets.push_back(
                {(i & 1) ? 0.25f : -0.25f, 0.0f, (i & 2) ? 0.25f : -0.25f});
        }
        cells->lifetime = 1.0f;
        o->SetActive(true);
        return o;
    }
    // The pool keeps its fragments as children and the idle ones are inactive, so the active
    // children are those in flight.
    std::vector<engine::Fragment*> Flying() {
        std::vector<engine::Fragment*> out;
        for (int i = 0; i < pool->transform().childCount(); ++i) {
            GameObject& o = pool->transform().GetChild(i)->gameObject();
            if (o.activeSelf()) out.push_back(o.GetComponent<engine::Fragment>());
        }
        return out;
    }

    anim_test::AnimWorld world;
    engine::FragmentPool* pool = nullptr;
};

TEST_F(FractureTest, AShatteredBlockHidesAndItsCellsFlyApartThenReturn) {
    GameObject* block = Block({0, 0.5f, 0});
    // One frame lets the pool get ready before anything is shattered.
    world.Frames(1);
    ASSERT_EQ(pool->Size(), 6);
    ASSERT_TRUE(engine::fracture::Shatter(*block));
    EXPECT_FALSE(block->GetComponent<engine::MeshRenderer>()->enabled());
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 4u);
    // Starting places are noted before any further frame runs, as the movement below is measured
    // from them.
    std::vector<glm::vec3> starts;
    for (auto* f : flying) {
        starts.push_back(f->transform().position());
        EXPECT_GT(f->Velocity().y, 0.0f) << "thrown up";
    }
    world.Frames(12);  // 0.2 s
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const glm::vec3 moved = flying[i]->transform().position() - starts[i];
        // The cell's offset from the block's centre. A positive dot product with the movement
        // means it went outwards; height is left out because each fragment is also thrown up and
        // falls.
        const glm::vec3 out = starts[i] - glm::vec3(0, 0.5f, 0);
        EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), glm::vec2(out.x, out.z)), 0.0f)
            << "apart from the middle";
    }
    world.Frames(40);  // 0.87 s: down on the ground, not through it
    for (auto* f : Flying()) EXPECT_GE(f->transform().position().y, -0.01f);
    // 12 + 40 + 40 frames are 92, about 1.53 s after the shatter.
    world.Frames(40);  // past the longest life (1.1 s)
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(pool->InFlight(), 0);
}

TEST_F(FractureTest, AFullPoolGivesItsOldestFragment) {
    GameObject* first = Block({0, 0.5f, 0});
    GameObject* second = Block({5, 0.5f, 0});
    world.Frames(1);
    engine::fracture::Shatter(*first);
    // These frames make the first block's fragments the older ones, yet are too few to bring them
    // near the second block, 5 units away.
    world.Frames(3);
    const auto early = Flying();
    engine::fracture::Shatter(*second, {0, 0, 8});  // needs 4, 2 are free
    EXPECT_EQ(pool->InFlight(), 6);
    // No frame has run since the second shatter, so its fragments are still about 0.35 from that
    // block's centre. A distance under 1 therefore tells them from the first block's.
    for (auto* f : Flying())
        if (glm::distance(f->transform().position(), glm::vec3(5, 0.5f, 0)) < 1.0f)
            EXPECT_GT(f->Velocity().z, 3.0f) << "pushed along with the car that broke it";
    // Fragments are reused objects, so the pointers saved in `early` still name them. Those now
    // found at the second block were taken from the first: 4 needed less 2 free makes 2.
    int reused = 0;
    for (auto* f : early)
        if (glm::distance(f->transform().position(), glm::vec3(5, 0.5f, 0)) < 1.0f) ++reused;
    EXPECT_EQ(reused, 2) << "two of the first block's fragments were taken for the second";
}

// The fixture's pool is there, but the object has no FractureCells. False means that no fragments
// were sent out, not that nothing happened: the renderer is switched off all the same.
TEST_F(FractureTest, WithoutCellsOrAPoolTheObjectIsOnlyHidden) {
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<engine::MeshRenderer>();
    EXPECT_FALSE(engine::fracture::Shatter(*plain));
    EXPECT_FALSE(plain->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(pool->InFlight(), 0);
}

}  // namespace

/*
 * Sums the turn of the held keys for the frame and adds it to the local Y angle; with both held
 * they cancel and the transform isn't written.
 */
#include "game/debug/camera_rotation_beh.h"

#include "engine/input/input.h"

SM_DEFINE_COMPONENT(CameraRotationBeh) { f("sensitivity", &CameraRotationBeh::sensitivity); }

void CameraRotationBeh::Update() {
    float turn = 0.0f;
    if (engine::Input::GetKey(engine::Key::D)) turn += sensitivity * Time::deltaTime();
    if (engine::Input::GetKey(engine::Key::A)) turn -= sensitivity * Time::deltaTime();
    if (turn == 0.0f) return;
    glm::vec3 euler = transform().localEulerAngles();
    euler.y += turn;
    transform().SetLocalEulerAngles(euler);
}

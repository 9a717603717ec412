#include "game/ui/animated_ui_panel.h"

#include "game/core/delayed_call.h"

SM_DEFINE_COMPONENT(AnimatedUIPanel) { f("_init", &AnimatedUIPanel::_init); }

void AnimatedUIPanel::Awake() { TakeParts(); }

void AnimatedUIPanel::TakeParts() {
    if (!_animator) _animator.Reset(gameObject().GetComponent<engine::ScreenAnimator>());
    if (!_canvasGroup) _canvasGroup.Reset(gameObject().GetComponent<engine::CanvasGroup>());
    if (_listening || !_animator) return;
    _listening = true;
    _animator->onOpenEnd.Add([this] { OnAnimationOpen(); }, this);
    _animator->onCloseEnd.Add([this] { OnAnimationClose(); }, this);
}

void AnimatedUIPanel::OnDestroy() {
    if (auto* animator = _animator.Get()) {
        animator->onOpenEnd.RemoveOwner(this);
        animator->onCloseEnd.RemoveOwner(this);
    }
}

engine::ScreenAnimator* AnimatedUIPanel::Animator() {
    TakeParts();
    return _animator.Get();
}

engine::CanvasGroup* AnimatedUIPanel::Group() {
    TakeParts();
    return _canvasGroup.Get();
}

void AnimatedUIPanel::Open(float delay) { Open(0, delay); }

void AnimatedUIPanel::Open(int animNum, float delay) {
    // Screens come in while the game may be paused or slowed: the wait is on real time.
    Ref<AnimatedUIPanel> self(this);
    DelayedCall(
        delay,
        [self, animNum] {
            if (self) self->Activate(animNum);
        },
        true);
}

void AnimatedUIPanel::Activate(int animNum) {
    // Switching the object on plays the animator's default state; a numbered opening
    // then takes over from its first moment.
    gameObject().SetActive(true);
    TakeParts();
    engine::ScreenAnimator* animator = _animator.Get();
    if (!animator) {
        OnAnimationOpen();  // nothing to wait for
        return;
    }
    if (animNum > 0) animator->PlayOpen(animNum);
}

void AnimatedUIPanel::Close() {
    TakeParts();
    if (auto* group = _canvasGroup.Get()) group->interactable = false;
    if (auto* animator = _animator.Get())
        animator->PlayClose();
    else
        OnAnimationClose();  // nothing to wait for
}

void AnimatedUIPanel::OnAnimationOpen() {
    if (auto* group = Group()) group->interactable = true;
}

void AnimatedUIPanel::OnAnimationClose() { gameObject().SetActive(false); }

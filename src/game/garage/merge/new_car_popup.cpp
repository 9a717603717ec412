/*
 * Shows a car by having the shared car viewer spawn its model and putting the viewer camera's
 * picture into the popup's image. Show and the OK click are a pair: one turns the viewer's main
 * camera on, the other hides it.
 */
#include "game/garage/merge/new_car_popup.h"

#include "game/garage/car_render_manager.h"
#include "game/garage/car_specifications.h"

namespace CarsMerge {

SM_DEFINE_COMPONENT(NewCarPopup) {
    f("_carNameText", &NewCarPopup::_carNameText);
    f("_okButton", &NewCarPopup::_okButton);
    f("_carView", &NewCarPopup::_carView);
}

void NewCarPopup::Awake() {
    if (auto* ok = _okButton.Get()) ok->onClick.Add([this] { OnOk_BtnClick(); }, this);
}

void NewCarPopup::OnDestroy() {
    if (auto* ok = _okButton.Get()) ok->onClick.RemoveOwner(this);
}

void NewCarPopup::Show(int carId) {
    gameObject().SetActive(true);
    // Without a viewer the popup still opens with the car's name; without a camera picture the
    // image keeps its earlier texture.
    if (CarRenderManager* viewer = CarRenderManager::Instance()) {
        viewer->SpawnCar(carId);
        viewer->ShowMainCam(carId);
        if (auto* view = _carView.Get())
            if (auto picture = viewer->MainCamTexture()) view->SetTexture(picture);
    }
    if (auto* name = _carNameText.Get()) name->SetText(CarSpecifications::GetCarItem(carId).name);
}

void NewCarPopup::OnOk_BtnClick() {
    gameObject().SetActive(false);
    if (CarRenderManager* viewer = CarRenderManager::Instance()) viewer->HideMainCam();
}

}  // namespace CarsMerge

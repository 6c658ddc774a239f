/*
 * Fills both navigation callbacks; the popup becomes a child of the panel that asked for it, and
 * neither screen is built until its callback runs.
 */
#include "screens/navigation_install.h"

#include "engine/scene/scene.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/loading_ad.h"
#include "screens/navigation.h"
#include "screens/trelli_setting_panal.h"

namespace pc::game {

void installNavigation() {
    setExitPopupOpener([](Trelli_Setting_Panal* panel) {
        if (panel) panel->addChild(Exit_PopUp_Ad_View::create(), Trelli_Setting_Panal::kPopupZ);
    });
    setNextSceneFactory([] { return Loading_AD::createScene(); });
}

}  // namespace pc::game

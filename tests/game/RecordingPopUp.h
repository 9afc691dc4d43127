#pragma once

#include "popups/PopUp.h"

#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

/// Opens a pop-up of class T on `parent` (as its manager would, without the animations) whose close callback
/// appends the result name it left to `results`.
template <typename T> T* openRecordingPopUp(engine::Node* parent, std::vector<std::string>& results) {
    auto self = std::make_shared<PopUp*>(nullptr);
    auto* popUp = new T([&results, self] { results.push_back((*self)->getResultName()); });
    *self = popUp;
    popUp->autorelease();
    parent->addChild(popUp);
    return popUp;
}

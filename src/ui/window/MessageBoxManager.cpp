/*
 * Takes a copy of a template from the node pool, places it under parent, fills it and hands back
 * its component; boxes and tips follow the same path with their own template and key. Init must
 * supply the parent first, since both show calls return null without one. Whether a box is up is
 * read from the node tree, so closing a box needs no call back here.
 */
#include "ui/window/MessageBoxManager.h"

#include "data/AssetsManager.h"
#include "data/NodePoolManager.h"
#include "engine/log/Log.h"
#include "ui/window/MessageBox.h"
#include "ui/window/MessageTip.h"

namespace {

// Does not ask isShowing, which turns false at the first press, so an answered box counts until
// its node is inactive or has left this branch.
bool HasActiveBox(const engine::Node& n) {
    if (!n.activeInHierarchy()) return false;
    if (n.GetComponent<MessageBox>()) return true;
    for (size_t i = 0; i < n.ChildCount(); ++i)
        if (HasActiveBox(*n.GetChild(i))) return true;
    return false;
}

}  // namespace

void MessageBoxManager::Init(engine::Node* _parent) {
    parent = _parent;
    boxSource = AssetsManager::inst().Load<engine::Node>(kBoxPath);  // the loader says why when missing
    boxNoBtnSource = AssetsManager::inst().Load<engine::Node>(kTipPath);
}

MessageBox* MessageBoxManager::ShowMessageBox(std::string_view content, std::optional<std::string> leftTxt,
                                              std::function<void()> _leftFunc,
                                              std::optional<std::string> rightTxt,
                                              std::function<void()> _rightFuc) {
    if (!parent) return nullptr;
    // Tried again on each call, so a failed load in Init is not final.
    if (!boxSource) boxSource = AssetsManager::inst().Load<engine::Node>(kBoxPath);
    if (!boxSource) return nullptr;
    engine::Node* go = NodePoolManager::inst()->GetNodeFromPool(boxSource.Get(), kBoxPoolKey, parent.Get());
    MessageBox* box = go ? go->GetComponent<MessageBox>() : nullptr;
    if (!box) return nullptr;
    // Show replaces both callbacks and all texts, so a reused box keeps nothing of its last
    // question.
    box->Show("", content, std::move(_leftFunc), std::move(_rightFuc), std::move(leftTxt),
              std::move(rightTxt));
    return box;
}

MessageTip* MessageBoxManager::ShowMessageTip(std::string_view content, float second) {
    if (!parent) return nullptr;
    if (!boxNoBtnSource) boxNoBtnSource = AssetsManager::inst().Load<engine::Node>(kTipPath);
    if (!boxNoBtnSource) return nullptr;
    engine::Node* go =
        NodePoolManager::inst()->GetNodeFromPool(boxNoBtnSource.Get(), kTipPoolKey, parent.Get());
    MessageTip* tip = go ? go->GetComponent<MessageTip>() : nullptr;
    if (!tip) return nullptr;
    tip->ShowMessageTip(content, second);
    return tip;
}

bool MessageBoxManager::isShowingMsgBox() const {
    const engine::Node* p = parent.Get();
    return p && HasActiveBox(*p);
}

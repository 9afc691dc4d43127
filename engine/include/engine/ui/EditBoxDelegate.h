#pragma once

#include <string>

namespace engine {

class EditBox;

/// Told about editing in an edit box; every call has an empty default.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    /// The box took the keyboard focus.
    virtual void editBoxEditingDidBegin(EditBox*) {}
    /// The text changed to `text`.
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    /// The return key ("Done") was pressed.
    virtual void editBoxReturn(EditBox*) {}
    /// The box lost the keyboard focus.
    virtual void editBoxEditingDidEnd(EditBox*) {}
};

} // namespace engine

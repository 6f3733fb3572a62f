/*
 * Stands in for a plug-in core in the binding's tests. The four processing hooks accept every call
 * and do nothing. MIDI events, editor messages and editor parameter changes are appended, in
 * arrival order, to public vectors that a test reads afterwards.
 */
#pragma once
// A plug-in base that records what the binding's queues and connectors hand it.

#include "pluginbase.h"

#include <string>
#include <vector>

class RecordingCore : public PluginBase
{
  public:
    // Keeps the kind and name from an editor message, plus the view pointer exactly as passed;
    // this class never deletes it.
    struct Message
    {
        uint32_t kind;
        ICustomView* view;
        std::string name;
    };

    bool renderFrame(FrameContext&) override { return true; }
    bool onParameterChanged(uint32_t, double, ParameterChangeFlags&) override { return true; }
    bool beginBuffer(const BufferContext&) override { return true; }
    bool endBuffer(const BufferContext&) override { return true; }

    bool receiveMidiEvent(const MidiEventRecord& event) override
    {
        midiEvents.push_back(event);
        return true;
    }
    bool onEditorMessage(const EditorMessage& message) override
    {
        messages.push_back({message.kind, message.view, message.name});
        return true;
    }
    // Stores the id together with the plain value, as received.
    bool onEditorParameterChange(uint32_t id, double plainValue) override
    {
        editorChanges.emplace_back(id, plainValue);
        return true;
    }

    std::vector<MidiEventRecord> midiEvents;
    std::vector<Message> messages;
    std::vector<std::pair<uint32_t, double>> editorChanges;
};

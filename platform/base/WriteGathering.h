#pragma once
#include <optional>
#include <utility>

namespace wb {

// The content of a store kept whole in one file, held in memory between
// Begin and Commit so that several changes reach the file in one commit:
// a write that fails on the way leaves the old file as it was. Reads in
// between see the held content.
template <class Content>
class WriteGathering {
public:
    void Begin() { on_ = true; }
    bool On() const { return on_; }
    // The held content; load reads it from the file at the first access.
    template <class Load>
    const Content& Get(Load load) const {
        if (!held_) held_ = load();
        return *held_;
    }
    void Hold(Content content) {
        held_ = std::move(content);
        changed_ = true;
    }
    // Ends the gathering; save gets the content when anything changed it.
    template <class Save>
    void Commit(Save save) {
        std::optional<Content> held = std::exchange(held_, std::nullopt);
        const bool changed = std::exchange(changed_, false);
        on_ = false;
        if (changed) save(*held);
    }

private:
    bool on_ = false, changed_ = false;
    mutable std::optional<Content> held_;
};

} // namespace wb

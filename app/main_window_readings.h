#pragma once
// What a screen reader hears of the main window, in the interface's language: the names of its buttons and
// lists, the clock's labels with their values, the dial's title and shown minute, and each strip button's
// type with its percent and mood. The window calls these whenever what they read changes.

#include <QString>
#include <cstdint>

#include "app/main_window_layout.h"
#include "app/texts/language_texts.h"
#include "app/view/memory_record.h"
#include "model/moment.h"

class QWidget;

namespace zentrova::app {

// The mood of a percent in words, as the strip's readings and the tray's tooltip say it.
const QString& MoodWords(const UiTexts& texts, std::uint8_t percent);

// Sets the accessible name (or, with `description`, the description) of `widget` to `text`, only when it
// differs, so that a screen reader is not told of a change that is none.
void SetReading(QWidget* widget, const QString& text, bool description = false);

// The stepping buttons, the picture buttons (children of `window`, by their object names), the handle and
// both lists.
void ReadControls(const MainWindowControls& controls, const QWidget& window, const UiTexts& texts);

// The clock's labels with the values they show ("Day 15"); the seconds keep a fixed name and have their
// number as a value, so that no tick is announced. Each stepping button's description is the value of its
// field ("5 January 2027", "Hour 11"), which a screen reader says when a press changes it.
void ReadClock(const MainWindowControls& controls, const UiTexts& texts);

// The dial: its name, the mode's `title` with the minute of `shown` as its description, and each type of
// `memories` with its percent.
void ReadDial(const MainWindowControls& controls, const UiTexts& texts, const QString& title,
              const model::Moment& shown, const view::MemoryArray& memories);

// Strip button `k` (0..6): the type of `memory` with its percent and its mood.
void ReadStripButton(const MainWindowControls& controls, int k, const UiTexts& texts,
                     const view::TMemory& memory);

}  // namespace zentrova::app

#pragma once
// The core's dialogs as Qt's message boxes, file dialogs and colour dialog.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/prompts.h"

namespace gs::app {

// A filter of the core's file dialogs ("Name (*.a)|*.a|...|") as Qt's name filters, ";;" between.
QString qtNameFilters(const std::string& filter);

class QtPrompts : public Prompts {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    void message(const std::string& text, const std::string& caption) override;
    Answer ask(const std::string& text, Buttons buttons) override;
    std::optional<std::string> saveFileName(const FileDialog& dialog) override;
    std::optional<std::string> openFileName(const FileDialog& dialog) override;
    std::optional<ColorRef> chooseColour(ColorRef initial) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace gs::app

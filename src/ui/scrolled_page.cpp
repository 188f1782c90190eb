/*
 * Puts a frameless scroll area over the whole window and returns the page inside it, which the
 * area owns.
 */
#include "ui/scrolled_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* scrolledPage(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(window);
    area->setFrameShape(QFrame::NoFrame);
    // The page keeps its own size; a resizable one would be fitted to the viewport.
    area->setWidgetResizable(false);
    auto* page = new QWidget;
    area->setWidget(page);
    layout->addWidget(area);
    return page;
}

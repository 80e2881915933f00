#pragma once

class QWidget;

// Shows or hides a toolbar control keeping its Left and Top; its "DesignInfo" keeps the
// wanted visibility in every case.
void SetToolbarVisible(QWidget &control, bool visible);

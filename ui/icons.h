#pragma once

#include <QIcon>

// An icon of the resource script, with all the sizes it holds.
QIcon LoadIcon(int id);

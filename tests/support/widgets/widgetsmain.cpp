// The main of the toolkit's control tests: a plain widget application, without the studio's
// style, face and translations.
#include "tests/support/core/offscreenmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    return offscreenmain::run<QApplication>(argc, argv);
}

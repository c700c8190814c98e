#include "Unit1.h"
#include "application.h"

int main(int, char** argv) {
    // The program takes no command line: Qt sees only the program name.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    TApplication application(qtArgc, qtArgv);
    TForm1 Form1;
    return application.Run(Form1);
}

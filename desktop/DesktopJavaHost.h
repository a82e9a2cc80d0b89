#pragma once
// `mirthwick --java-host`: the desktop program runs the Java desktop host's
// classes (host/desktop) in a JVM of its own and the game calls them over
// JNI, as it calls a phone's host. Only then is a JVM loaded: libjvm is opened
// at run time (JavaHost.cpp), never linked, so the program starts and runs
// without a Java runtime installed. A build without the JDK has no Java host.
namespace mw {

// Starts the JVM over the installed host classes (once a process; a restart
// hands the same VM over again) and hands it to the game (JNI_OnLoad). False,
// with one log line, when there is no Java runtime, no Java host in this
// build, or the VM did not start.
bool attachDesktopJavaHost();
// Ends the JVM if one was started (at the end of the program).
void endDesktopJavaHost();

}  // namespace mw

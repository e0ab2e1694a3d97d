// Gives a shared precompiled header set a target to be built in.

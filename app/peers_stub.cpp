// Simulated hosts and the local server are linked through this library.

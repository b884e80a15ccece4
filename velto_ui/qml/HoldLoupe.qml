
// The hold loupe under the name the application's root uses.
VeltoHoldLoupe {}

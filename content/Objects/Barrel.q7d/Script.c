/* Fills from liquid and pours out through the shared barrel script. */
@shared Barrel.c

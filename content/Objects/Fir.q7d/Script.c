/* A fir: the shared tree script makes it fall and split into components. */
@shared Tree.c
